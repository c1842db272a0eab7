#pragma once
#include "scoring/High.h"
