// How stb_vorbis is built into the library: from memory only (no stdio, no push API).
// Included before <stb_vorbis.h> by its one implementation unit and by its users.
#pragma once
#define STB_VORBIS_NO_STDIO 1
#define STB_VORBIS_NO_PUSHDATA_API 1
