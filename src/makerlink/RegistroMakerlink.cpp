#include "makerlink/RegistroMakerlink.h"

#include "frame/data/DModulo.h"
#include "makerlink/atualizacao/Atualizacao.h"

namespace zv::makerlink {

void registraTelas()
{
    TDModulo::sincronizacoes().registra([] { disparaAtualizacao(ambienteAtual()); });
}

} // namespace zv::makerlink
