// The test modules and their lengths as the reference player reports them, shared by the
// native decoder tests and the tests of bass.dll under Wine. The native tests check every
// figure against `openmpt123 --info` at test time; the Windows tests, which cannot run it,
// rely on the figures recorded here (openmpt123 0.6.9, Debian 12's package).
#pragma once

namespace moduletest {

struct ModuleCase {
  const char* file;  // in the fixture folder made by make_module_fixtures.sh
  double seconds;    // "Duration" of `openmpt123 --info`, one pass without repeats
  // The file the reference player measures, when it cannot read `file` (it opens no
  // compressed module): the module inside.
  const char* reference = nullptr;
};

const ModuleCase kModules[] = {
    {"test.mod", 120.886},            // ProTracker M.K., libopenmpt's source test/
    {"test.s3m", 2448.240},           // Scream Tracker 3, libopenmpt's source test/
    {"mph.xm", 97.920},               // FastTracker 2, Debian's vor
    {"biniax_common02.it", 115.200},  // Impulse Tracker, Debian's biniax2-data
    // Made from test.mod and mph.xm by make_converted_modules.py (no Debian package ships
    // these formats): MultiTracker, an Unreal package, MO3 with PCM, Vorbis and MP3 samples.
    {"converted_from_mod.mtm", 114.766},
    {"xm_in_package.umx", 97.920},
    {"converted_from_mod.mo3", 120.886},
    {"converted_from_mod_vorbis.mo3", 120.886},
    {"converted_from_mod_mp3.mo3", 120.886},
    // Compressed by make_module_fixtures.sh: gzip, and a ZIP archive.
    {"test.mod.gz", 120.886, "test.mod"},
    {"mph.xmz", 97.920, "mph.xm"},
    {"biniax_common02.itz", 115.200, "biniax_common02.it"},
};

// Files that must be refused, or must play to a clean end.
const char* const kDamaged[] = {"truncated.xm", "truncated_header.it", "random.mod",
                                "truncated.xmz", "truncated.itz"};

}  // namespace moduletest
