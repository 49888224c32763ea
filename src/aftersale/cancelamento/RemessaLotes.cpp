/*
 * Clears what a cancelled launch leaves around it: quantities in product batches and the text
 * files of its bank slips. The batch part tops up the free pools first and deletes the entry's own
 * batch rows afterwards. The file part is split in two, because the slip numbers come from the
 * instalment rows: boletosDoLancamento collects them while those rows exist, and
 * ExcluiArquivoDeRemessaDosBoletos works from that list alone, without the database.
 */
#include "aftersale/cancelamento/RemessaLotes.h"

#include "domain/produtos/DAOLote.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Mensagens.h"
#include "slips/impressos2/RemessaImpressos2.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace zv::posvenda {

// The sum without this entry decides. If the entry brought in 10 and the other documents add up to
// -4, outros is -4 and the pool receives 4, so taking away the entry's 10 leaves 0. A sum of 0 or
// more writes nothing for that item.
void RecompoeSaldoLote(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QString& letra)
{
    struct Item {
        int cdProduto;
        QString nrLote;
    };
    // The items are copied out and the query is closed before the loop, which reads and writes
    // batches on the same connection. Items with a blank batch number are left out.
    QList<Item> itens;
    {
        zv::db::Consulta q(db, QStringLiteral("SELECT cdProduto, nrLote FROM IteLcto WHERE dsLancamento = :L AND cdPessoa = :P "
                                              "AND dsStatus = :S ORDER BY cdIteLcto NULLS FIRST"));
        q.executa({{"L", dsLancamento}, {"P", cdPessoa}, {"S", letra}});
        while (q.proxima())
            if (!q.valor(1).toString().trimmed().isEmpty())
                itens.append({q.valor(0).toInt(), q.valor(1).toString()});
    }
    for (const Item& i : itens) {
        const double outros = TDAOLote::quantidadeSemDocumento(db, i.cdProduto, i.nrLote, dsLancamento, cdPessoa, letra);
        if (outros >= 0)
            continue;
        // The entry's own batch row is the model for the pool row, so its other data carry over;
        // without one, a blank record gets just the product, batch and quantity.
        TLoteCadastro pool = TDAOLote::doDocumento(db, i.cdProduto, i.nrLote, dsLancamento, cdPessoa, letra).value_or(TLoteCadastro{});
        pool.cdProduto = i.cdProduto;
        pool.nrLote = i.nrLote;
        pool.quantidade = -outros;
        TDAOLote::adicionaAoPool(db, pool, true);
    }
}

void EstornaLotesEntrada(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QString& letra)
{
    if (letra.isEmpty())
        return;
    // The top-up reads the entry's batch rows as its model, so it must run while they still exist.
    RecompoeSaldoLote(db, dsLancamento, cdPessoa, letra);
    TDAOLote::excluiDoDocumento(db, dsLancamento, cdPessoa, letra);
}

QStringList boletosDoLancamento(const QSqlDatabase& db, const QString& dsLancamento)
{
    QStringList r;
    if (dsLancamento.trimmed().isEmpty())
        return r;
    zv::db::Consulta q(db, QStringLiteral("SELECT dsBoleto FROM Parcela WHERE dsLancamento = :L AND COALESCE(dsBoleto, '') <> '' "
                                          "ORDER BY dsDocumento"));
    q.executa({{"L", dsLancamento.trimmed()}});
    while (q.proxima())
        r << q.valor(0).toString().trimmed();
    return r;
}

void ExcluiArquivoDeRemessaDosBoletos(const QStringList& boletos, const QString& pasta)
{
    const QDir dir(pasta.isEmpty() ? zv::boletos::pastaRemessaImpressos2() : pasta);
    // A slip number is a plain name: anything that could climb out of the folder names no file.
    static const QRegularExpression nomeSeguro(QStringLiteral("^[0-9A-Za-z_-]+$"));
    QStringList arquivos;
    for (const QString& b : boletos) {
        if (!nomeSeguro.match(b).hasMatch())
            continue;
        const QString arquivo = QDir::toNativeSeparators(dir.filePath(b + QStringLiteral(".txt")));
        if (QFile::exists(arquivo))
            arquivos << arquivo;
    }
    if (arquivos.isEmpty())
        return;
    QString lista;
    for (const QString& a : arquivos)
        lista += a + QLatin1Char('\n');
    const QString pergunta = QStringLiteral("Existe(m) %1 arquivo(s) de remessa de boleto(s) relacionado(s) a este lançamento.\n\n"
                                            "Lista dos arquivos: \n%2\nDeseja EXCLUIR esse(s) arquivo(s) também?")
                                 .arg(arquivos.size())
                                 .arg(lista);
    if (!zv::mensagens().pergunta(pergunta, QStringLiteral("Confirmação")))
        return;
    // Stops at the first file that cannot be removed: those already deleted stay deleted and the
    // success message is not shown. A file that vanished since the question is skipped without an
    // error.
    for (const QString& a : arquivos) {
        QFile f(a);
        if (f.exists() && !f.remove()) {
            zv::mensagens().mostra(zv::Mensagens::Tipo::Erro,
                                   QStringLiteral("Erro ao excluir arquivos de remessa. Motivo: ") + f.errorString(), QStringLiteral("Erro"));
            return;
        }
    }
    zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Arquivo(s) excluído(s) com sucesso!"),
                           QStringLiteral("Informação"));
}

} // namespace zv::posvenda
