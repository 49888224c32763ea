// The customer's loyalty points (TNEGCliente), counted from the window of the point uses.
#include "domain/comum/Dominio.h"
#include "platform/db/Relogio.h"
#include "domain/fidelidade/NEGUsoPontos.h"
#include "domain/pessoas/NEGCliente.h"

int TNEGCliente::GetTotalPontosClienteFidelidade(const TCliente* cliente)
{
    if (!cliente || !isClienteFidelizado(*cliente))
        return 0;
    // The window and its end by one clock, the server's.
    const QDateTime inicio = TNEGUsoPontos::GetUltimaDataDeUsoDePontos(*cliente);
    const QDateTime fim = zv::db::Relogio::agoraServidor(zv::dominio::conexao()).addDays(-1);
    const zv::Currency liquido = GetValorLiquidoComprasCliente(inicio, fim, *cliente);
    // Money times factor in the money type (four decimals, ties to even), then the whole number
    // as "0" formatting gives it: half away from zero.
    const zv::Currency pontos = (liquido * cliente->fator()->vlFator()).arredondaFormatado(0);
    return static_cast<int>(pontos.bruto() / zv::Currency::Escala);
}
