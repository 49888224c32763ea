#include "data/ImpressaoBalcao.h"

#include "data/FuncoesArquivo.h"
#include "core/Erro.h"
#include "core/Pastas.h"
#include "text/TagsImpressora.h"

void ImprimeTextoBalcao(const QStringList& entradas)
{
    const QString comando = LeIniQuillon(QStringLiteral("IMPRESSORA"), QStringLiteral("ComandoTexto")).trimmed();
    if (comando.isEmpty())
        throw zv::Erro(QStringLiteral("Nenhum comando de impressão está configurado para a impressora de balcão "
                                      "(Quillon.ini, seção [IMPRESSORA], chave ComandoTexto)."));
    zv::impressora::imprime(zv::impressora::linhasDoPapel(entradas), zv::pastas::arquivo(QStringLiteral("Texto.txt")),
                            comando);
}
