// The decoder's implementation lives in this one translation unit.
#define STB_IMAGE_IMPLEMENTATION
#include "ui/render/StbImage.h"
