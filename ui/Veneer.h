#pragma once
// The whole public interface of the Veneer toolkit.
#include "ui/core/UiBase.h"
#include "ui/core/UiString.h"
#include "ui/skin/StringOrId.h"
