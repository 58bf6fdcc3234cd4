/* The one compiled copy of stb_vorbis (Debian's libstb-dev), built with its warnings off. */
#include "audiolib/stb_vorbis_config.h"

#include <stb_vorbis.h>
