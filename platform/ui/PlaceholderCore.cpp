#include "platform/ui/Controls.h"
