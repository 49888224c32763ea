#include "domain/caixa/ContasRepetidas.h"

#include "platform/db/Esquema.h"

namespace zv::dominio {

void registraAvisosContasRepetidas()
{
    zv::db::registraAvisoChaveRepetida(
        QStringLiteral("ux_Banco_conta"),
        {QStringLiteral("há contas correntes cadastradas mais de uma vez no mesmo banco (Cadastro de Bancos)"),
         {QStringLiteral("Banco"), QStringLiteral("Conta corrente")},
         QStringLiteral("Junte os cadastros repetidos de cada conta em um só: passe os boletos e as configurações de "
                        "cobrança para o cadastro que ficar e exclua os outros. Depois abra o sistema de novo.")});
    zv::db::registraAvisoChaveRepetida(
        QStringLiteral("ux_Conta_nrConta"),
        {QStringLiteral("há números de conta usados por mais de uma conta corrente (Cadastro de Contas Correntes)"),
         {QStringLiteral("Conta")},
         QStringLiteral("Junte as contas repetidas em uma só: passe os movimentos e os cheques para a conta que ficar e "
                        "exclua as outras, ou dê um número próprio a cada conta. Depois abra o sistema de novo.")});
}

} // namespace zv::dominio
