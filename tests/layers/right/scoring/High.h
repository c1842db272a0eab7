#pragma once
#include "base/Low.h"
#include "scoring/Other.h"
