#pragma once
// The whole public interface of the Veneer toolkit.
#include "ui/core/UiBase.h"
#include "ui/core/PaintManagerUI.h"
#include "ui/core/StdArrays.h"
#include "ui/core/StdStringPtrMap.h"
#include "ui/core/UiGeometry.h"
#include "ui/core/UiString.h"
#include "ui/core/UiTrace.h"
#include "ui/core/WaitCursor.h"
#include "ui/skin/ResourceReader.h"
#include "ui/skin/StringOrId.h"
#include "ui/skin/ZipArchive.h"
