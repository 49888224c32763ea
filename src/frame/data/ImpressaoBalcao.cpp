/*
 * Sends counter slips to the printer through an external command, which is looked up before
 * anything else so that a workstation without one fails before Texto.txt is touched.
 */
#include "frame/data/ImpressaoBalcao.h"

#include "frame/data/FuncoesArquivo.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "platform/text/TagsImpressora.h"

void ImprimeTextoBalcao(const QStringList& entradas)
{
    // Trimmed, so a key holding only blanks counts as no command.
    const QString comando = LeIniQuillon(QStringLiteral("IMPRESSORA"), QStringLiteral("ComandoTexto")).trimmed();
    if (comando.isEmpty())
        throw zv::Erro(QStringLiteral("Nenhum comando de impressão está configurado para a impressora de balcão "
                                      "(Quillon.ini, seção [IMPRESSORA], chave ComandoTexto)."));
    zv::impressora::imprime(zv::impressora::linhasDoPapel(entradas), zv::pastas::arquivo(QStringLiteral("Texto.txt")),
                            comando);
}
