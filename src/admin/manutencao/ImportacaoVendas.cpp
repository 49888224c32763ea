/*
 * Reads the fixed-width lines of a salesman's file and stages each pre-sale in the tables
 * OrcamentoR, MemoOrcamentoR and iteOrcamentoR. importa walks the type 50 headers, skips those
 * already converted or held by another customer, and passes the others to gravaPreVenda, which
 * gathers the matching type 54 items from the whole file. Each pre-sale has its own transaction,
 * so one that fails is undone alone and the next goes on. A header with an unreadable key field
 * instead ends the import with an exception, leaving the earlier pre-sales written.
 */
#include "admin/manutencao/ImportacaoVendas.h"

#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/core/NumeroArquivo.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "platform/text/Win1252.h"

#include <QDate>
#include <QFile>
#include <QLocale>

namespace zv::admin::manutencao {

namespace {

// Characters of 1-based positions `de` to `ate`; shorter (or empty) past the end of the line.
QString campo(const QString& linha, int de, int ate) { return linha.mid(de - 1, ate - de + 1); }

// A key field read as a whole number: a field that is none stops the import.
int chave(const QString& linha, int de, int ate, const char* nome)
{
    // Surrounding blanks are dropped, so "  1234" reads as 1234, but a field of blanks only is an
    // error, unlike in inteiro.
    bool ok = false;
    const int n = campo(linha, de, ate).trimmed().toInt(&ok);
    if (!ok)
        throw zv::Erro(QStringLiteral("O campo %1 (posições %2 a %3) da linha \"%4\" não é um número inteiro.")
                           .arg(QString::fromLatin1(nome))
                           .arg(de)
                           .arg(ate)
                           .arg(linha.trimmed()));
    return n;
}

// Fields written as they come: blanks are 0 for whole numbers; any other text that is no number
// fails the pre-sale.
int inteiro(const QString& linha, int de, int ate)
{
    // Also reached when the line ends before the field: the cut gives an empty text and so 0.
    const QString t = campo(linha, de, ate).trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        throw zv::Erro(QStringLiteral("Número inteiro inválido nas posições %1 a %2: \"%3\".").arg(de).arg(ate).arg(t));
    return n;
}

// Decimal numbers with the point and no thousands separator ("1.25"): "1,250" or "10,50" fail the
// pre-sale, never read as 1 250 or as another number.
double decimal(const QString& linha, int de, int ate)
{
    return zv::numeroDeArquivo(campo(linha, de, ate), QStringLiteral(" nas posições %1 a %2").arg(de).arg(ate),
                               zv::FormatoNumero{u'.', false, -1, false});
}

QDate data(const QString& linha, int de, int ate)
{
    // Day and month need two digits each, and the day must exist: 30/02 fails in any year. An
    // empty field fails too.
    const QString t = campo(linha, de, ate).trimmed();
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw zv::Erro(QStringLiteral("Data inválida nas posições %1 a %2: \"%3\".").arg(de).arg(ate).arg(t));
    return d;
}

bool tipo(const QString& linha, const char* t) { return linha.startsWith(QLatin1String(t)); }

} // namespace

QStringList ImportadorVendas::leArquivo(const QString& caminho)
{
    // Opened without text mode, so the bytes arrive unchanged; the line ends are handled below,
    // with or without a carriage return.
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw zv::Erro(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, f.errorString()));
    // A file ending in a line feed gives one last empty line, which importa passes over since it
    // begins with no record type.
    QStringList linhas = zv::win1252::decodifica(f.readAll()).split(QLatin1Char('\n'));
    for (QString& l : linhas)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return linhas;
}

ResultadoImportacao ImportadorVendas::importa(const QStringList& linhas)
{
    ResultadoImportacao r;
    // Item numbers start at 0 in each run and go on across its pre-sales instead of restarting for
    // each one.
    m_proximoItem = 0;
    auto avisa = [&] {
        if (aoAvancar)
            aoAvancar(r);
    };
    // Reports the zero counters first, so the listener shows a fresh state before any line is
    // handled.
    avisa();
    for (const QString& linha : linhas) {
        if (!tipo(linha, "50"))
            continue;
        // The number is kept in two forms: the text "000123" for the lists and for matching items,
        // and the whole number 123 for the database.
        const QString numeroTexto = campo(linha, 3, 8);
        // These reads stand outside the try of gravaPreVenda, so a bad key here stops the whole
        // import and is not counted as a failed pre-sale.
        const int numero = chave(linha, 3, 8, "número da pré-venda");
        const int vendedor = chave(linha, 9, 13, "vendedor");
        const int cliente = chave(linha, 24, 29, "cliente");

        // Already turned into a store pre-sale: skipped.
        if (!zv::db::escalar(m_db, QStringLiteral("SELECT nrOrcamento FROM Orcamento WHERE nrOrcamentoR = :nrOrcamento AND cdPessoa = :VENDEDOR"),
                             {{"nrOrcamento", numero}, {"VENDEDOR", vendedor}})
                 .isNull()) {
            r.jaConvertidos << numeroTexto;
            avisa();
            continue;
        }
        // Staged before: replaced when it is the same customer's; another customer's pre-sale of
        // the same number is kept and this header is listed as a conflict.
        bool substitui = false;
        QVariant clienteEncenado;
        {
            // The block ends this query before gravaPreVenda opens its transaction and deletes
            // from the same table.
            zv::db::Consulta q(m_db, QStringLiteral("SELECT cdPessoa FROM OrcamentoR WHERE nrOrcamento = :nrOrcamento"));
            q.executa({{"nrOrcamento", numero}});
            substitui = q.proxima();
            if (substitui)
                clienteEncenado = q.valor(0);
        }
        // A staged row without a customer counts as another customer's: it is kept, and the header
        // goes to the conflicts.
        if (substitui && (clienteEncenado.isNull() || clienteEncenado.toInt() != cliente)) {
            r.conflitos << numeroTexto;
            avisa();
            continue;
        }
        // A second header with the same number and customer in one file finds the first already
        // staged and replaces it; each of the two adds to the counters.
        gravaPreVenda(linhas, linha, numero, substitui, r);
        // Counts headers that were tried, so it equals gravados plus falhas. Of 10 headers with 2
        // converted, 1 in conflict and 1 failing, cabecalhos is 7, gravados 6 and falhas 1.
        ++r.cabecalhos;
        avisa();
    }
    return r;
}

void ImportadorVendas::gravaPreVenda(const QStringList& linhas, const QString& cabecalho, int numero, bool substitui,
                                     ResultadoImportacao& r)
{
    const QString numeroTexto = campo(cabecalho, 3, 8);
    int itens = 0;
    try {
        // Deletes and inserts stand or fall together: if a later field is bad, the rollback also
        // brings back the staged pre-sale being replaced.
        zv::db::Transacao t(m_db);
        // Items and memo go before the header row they belong to.
        if (substitui)
            for (const char* tabela : {"iteOrcamentoR", "MemoOrcamentoR", "OrcamentoR"})
                zv::db::executa(m_db, QStringLiteral("DELETE FROM %1 WHERE nrOrcamento = :nrOrcamento").arg(QLatin1String(tabela)),
                                {{"nrOrcamento", numero}});
        // The fields are converted while the parameters are built, so a bad date or amount throws
        // before this INSERT runs.
        zv::db::executa(m_db,
                        QStringLiteral("INSERT INTO OrcamentoR (nrOrcamento, cdPessoa, dtEmissao, dtRetorno, cdVendedor, vlvalor, nrObjeto, nrDesconto) "
                                       "VALUES (:nrOrcamento, :cdPessoa, :dtEmissao, :dtRetorno, :cdVendedor, :vlvalor, :nrObjeto, :nrDesconto)"),
                        {{"nrOrcamento", numero},
                         {"cdPessoa", chave(cabecalho, 24, 29, "cliente")},
                         {"dtEmissao", data(cabecalho, 14, 23)},
                         {"dtRetorno", zv::db::Relogio::dataExecucao()},
                         {"cdVendedor", chave(cabecalho, 9, 13, "vendedor")},
                         {"vlvalor", zv::Currency::deDouble(decimal(cabecalho, 70, 83)).paraVariant()},
                         {"nrObjeto", 0},
                         {"nrDesconto", zv::Currency::deDouble(decimal(cabecalho, 84, 97)).paraVariant()}});
        // Blanks matter only for deciding whether there is a note; the text is stored as cut, up
        // to 27 characters, with its spaces.
        const QString nota = campo(cabecalho, 98, 124);
        if (!nota.trimmed().isEmpty())
            zv::db::executa(m_db, QStringLiteral("INSERT INTO MemoOrcamentoR (nrOrcamento, dsMemo) VALUES (:nrOrcamento, :dsMemo)"),
                            {{"nrOrcamento", numero}, {"dsMemo", nota}});
        // Items anywhere in the file whose six number characters are the header's, as text.
        zv::db::Consulta item(m_db, QStringLiteral("INSERT INTO iteOrcamentoR (nrOrcamento, cdPessoa, cdProduto, nrQtd, vlValor, cdItelcto) "
                                                   "VALUES (:nrOrcamento, :cdPessoa, :cdProduto, :nrQtd, :vlValor, :cdItelcto)"));
        // The comparison is on text, so an item with "   123" does not belong to header "000123"
        // although both read as 123. An item with no matching header is never written nor
        // reported.
        for (const QString& l : linhas) {
            if (!tipo(l, "54") || campo(l, 3, 8) != numeroTexto)
                continue;
            // The running number stays used even when the pre-sale is rolled back.
            const int cdItelcto = m_proximoItem++;
            // One statement is run again for each item. A bad field in any of them throws and
            // takes the whole pre-sale back, header included.
            item.executa({{"nrOrcamento", numero},
                          {"cdPessoa", inteiro(l, 43, 48)},
                          {"cdProduto", inteiro(l, 9, 14)},
                          {"nrQtd", decimal(l, 15, 28)},
                          {"vlValor", zv::Currency::deDouble(decimal(l, 29, 42)).paraVariant()},
                          {"cdItelcto", cdItelcto}});
            ++itens;
        }
        // Must come after the last item: leaving the block without it undoes everything written
        // since the transaction began.
        t.confirma();
    } catch (const std::exception& e) {
        // The transaction object is already gone when this handler runs, so the rollback is over
        // before aoFalhar is called. Returning normally lets importa continue with the next
        // header.
        ++r.falhas;
        if (aoFalhar)
            aoFalhar(numeroTexto, QString::fromUtf8(e.what()));
        return;
    }
    // Totals change only after the commit, so the items of a failed pre-sale are left out of
    // r.itens.
    ++r.gravados;
    r.itens += itens;
}

} // namespace zv::admin::manutencao
