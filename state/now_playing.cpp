#include "state/now_playing.h"

bool EngineReady = false;
uint32_t CurrentStream = 0;
std::string CurrentPath;
