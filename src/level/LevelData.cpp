#include "level/LevelData.h"
