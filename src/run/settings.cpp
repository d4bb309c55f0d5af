#include "run/settings.h"
// Implementation in progress.
