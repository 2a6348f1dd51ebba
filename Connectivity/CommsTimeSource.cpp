#include "CommsTimeSource.h"

CommsTimeSource& CommsTimeSource::System()
{
    static CommsTimeSource systemClock;
    return systemClock;
}
