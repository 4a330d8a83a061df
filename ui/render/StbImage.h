#pragma once
// The one configuration of stb_image used by the toolkit: images are decoded
// from memory blocks only, and failures need no reason texts.
#define STBI_NO_STDIO
#define STBI_NO_FAILURE_STRINGS
#include <stb_image.h>
