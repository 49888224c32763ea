/*
 * Holds the process-wide login state, created on the first call.
 */
#include "EstadoLogin.h"

TEstadoLogin& EstadoLogin()
{
    static TEstadoLogin estado;
    return estado;
}
