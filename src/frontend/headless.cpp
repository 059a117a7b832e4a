// The headless front-end: key scripts and snapshots.
#include "platform/platform.h"
