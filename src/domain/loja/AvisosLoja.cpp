/*
 * Looks the program up once, shows the warning only when it is found, and returns that same
 * answer, so false means nothing was shown.
 */
#include "domain/loja/AvisosLoja.h"

#include "domain/loja/FuncoesLoja.h"
#include "platform/ui/Mensagens.h"

bool VerificaProgramaInstalado(const QString& stringConexao)
{
    const bool instalado = ProgramaInstalado(stringConexao);
    if (instalado)
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               QStringLiteral("Para ter acesso a essa funcionalidade, execute o software Tessaro."),
                               QStringLiteral("Atenção"));
    return instalado;
}
