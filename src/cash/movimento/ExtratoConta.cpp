/*
 * Reads the account statement and shapes it for the screen and for a spreadsheet. The bank and
 * account lists supply the filter; linhasExtrato and saldosConta then query movements and cleared
 * cheques with the same two conditions, so rows and balances speak of the same account.
 * filtraLinhas narrows rows already read without another query. ModeloExtrato shows the rows it is
 * given, and exportaExtrato writes a list of them to a file.
 */
#include "cash/movimento/ExtratoConta.h"

#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Funcoes.h"
#include "platform/spreadsheet/EscritorXlsx.h"

#include <QColor>
#include <QRegularExpression>
#include <algorithm>

namespace zv::caixa {

namespace {

// Expects the code in the first column and the name in the second. Both are trimmed, so codes can
// later be compared as plain text.
QList<ItemLista> listaDe(zv::db::Consulta& q)
{
    QList<ItemLista> r;
    while (q.proxima())
        r.append({q.valor(0).toString().trimmed(), q.valor(1).toString().trimmed()});
    return r;
}

// Movements of the account, which must be an account of the chosen bank.
const char* const CondicaoMovimentos =
    "V.nrConta = :CONTA AND EXISTS (SELECT 1 FROM Conta C WHERE C.nrConta = V.nrConta AND C.cdBanco = :BANCO)";

// Cleared cheques of the bank and account.
const char* const CondicaoCheques = "Q.cdBanco = :BANCO AND Q.nrConta = :CONTA AND Q.dsStatus = 'P'";

// Rounds to two decimals; saldosConta applies it between steps, so the order of its calls affects
// the last cent.
Currency duasCasas(Currency v) { return v.arredondaFormatado(2); }

} // namespace

// Lists active banks with an active account, plus the vault. The vault is added by hand when the
// query leaves it out, then faces the same last test as the others: some account, active or not,
// must name it.
QList<ItemLista> bancosMovimento(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT DISTINCT B.cdBanco, B.nmBanco FROM Banco B JOIN Conta C ON C.cdBanco = B.cdBanco "
                                          "WHERE B.ativo = 1 AND C.ativo = 1 ORDER BY B.cdBanco"));
    q.executa();
    QList<ItemLista> bancos = listaDe(q);
    const QString cofre = QString::number(BancoCofre);
    if (std::none_of(bancos.cbegin(), bancos.cend(), [&](const ItemLista& b) { return b.codigo == cofre; }))
        bancos.append({cofre, QStringLiteral("COFRE")});
    // Only banks some account names.
    zv::db::Consulta comConta(db, QStringLiteral("SELECT DISTINCT cdBanco FROM Conta"));
    comConta.executa();
    QStringList codigos;
    while (comConta.proxima())
        codigos << comConta.valor(0).toString().trimmed();
    // This query does not look at ativo, so a vault whose accounts are all inactive still stays in
    // the list.
    bancos.erase(std::remove_if(bancos.begin(), bancos.end(), [&](const ItemLista& b) { return !codigos.contains(b.codigo); }),
                 bancos.end());
    // Orders by name with the program's own comparison instead of the database's. A stable sort
    // leaves banks of equal name in the order they had.
    std::stable_sort(bancos.begin(), bancos.end(), [](const ItemLista& a, const ItemLista& b) {
        return zv::db::antesNaOrdem(a.nome, b.nome);
    });
    return bancos;
}

// The same active banks as bancosMovimento, but without adding the vault: it appears here only if
// it is active and has an active account.
QList<ItemLista> bancosDestino(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT DISTINCT B.cdBanco, B.nmBanco FROM Banco B JOIN Conta C ON C.cdBanco = B.cdBanco "
                                          "WHERE B.ativo = 1 AND C.ativo = 1 ORDER BY B.cdBanco"));
    q.executa();
    QList<ItemLista> bancos = listaDe(q);
    std::stable_sort(bancos.begin(), bancos.end(), [](const ItemLista& a, const ItemLista& b) {
        return zv::db::antesNaOrdem(a.nome, b.nome);
    });
    return bancos;
}

QList<ItemLista> contasAtivas(const QSqlDatabase& db, int cdBanco)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nrConta, nmConta FROM Conta WHERE cdBanco = :BANCO AND ativo = 1 ORDER BY nrConta"));
    q.executa({{"BANCO", cdBanco}});
    QList<ItemLista> contas;
    while (q.proxima()) {
        // Only a null name gets the placeholder; a name saved as empty text stays empty.
        const QVariant nome = q.valor(1);
        contas.append({q.valor(0).toString().trimmed(),
                       nome.isNull() ? QStringLiteral("Nenhuma descrição encontrada") : nome.toString().trimmed()});
    }
    return contas;
}

// Reads the movements of the period and, under controleBancario, merges in the cleared cheques.
// The period includes both end dates, and the type filter applies to both sources.
QList<LinhaExtrato> linhasExtrato(const QSqlDatabase& db, const FiltroExtrato& f)
{
    QList<LinhaExtrato> linhas;
    // Without a bank and an account there is nothing to ask for, so the answer is an empty list
    // and no query runs.
    if (f.cdBanco <= 0 || f.nrConta.trimmed().isEmpty())
        return linhas;
    const QString conta = f.nrConta.trimmed();
    // Left empty for any other filter value; the type condition is then not added and credits and
    // debits both come.
    QString tipo;
    if (f.tipo == etCredito)
        tipo = QStringLiteral("C");
    else if (f.tipo == etDebito)
        tipo = QStringLiteral("D");

    QString sql = QStringLiteral("SELECT V.dtdata, V.dsCheque, V.dsHistorico, V.vlValor, V.dstipo, V.cdlancto FROM MovConta V WHERE ")
                  + QLatin1String(CondicaoMovimentos) + QStringLiteral(" AND V.dtdata BETWEEN :DATAI AND :DATAF");
    if (!tipo.isEmpty())
        sql += QStringLiteral(" AND V.dstipo = :TIPO");
    // Entries of the same day follow their entry number, so the order is the same at each reading.
    sql += QStringLiteral(" ORDER BY V.dtdata NULLS FIRST, V.cdlancto");
    zv::db::Consulta q(db, sql);
    q.params({{"CONTA", conta}, {"BANCO", f.cdBanco}, {"DATAI", f.inicial}, {"DATAF", f.final}});
    // TIPO is bound under the same test that put it into the SQL, so text and parameters always
    // agree.
    if (!tipo.isEmpty())
        q.param(QStringLiteral("TIPO"), tipo);
    q.executa();
    // The last value tells a movement (false) from a cheque (true). The number before it comes
    // from a different column in each case, so it identifies a row only together with that flag.
    while (q.proxima())
        linhas.append({q.valor(0).toDate(), q.valor(1).toString(), q.valor(2).toString(), Currency::deVariant(q.valor(3)),
                       q.valor(4).toString().trimmed(), q.valor(5).toLongLong(), false});

    if (f.controleBancario) {
        QString sqlCheques = QStringLiteral("SELECT Q.dtBomPara, Q.dsCheque, Q.dsNota, Q.vlCheque, Q.dsDeb_Cred, Q.nrCodigo FROM Cheque Q WHERE ")
                             + QLatin1String(CondicaoCheques) + QStringLiteral(" AND Q.dtBomPara BETWEEN :DATAI AND :DATAF");
        if (!tipo.isEmpty())
            sqlCheques += QStringLiteral(" AND Q.dsDeb_Cred = :TIPO");
        sqlCheques += QStringLiteral(" ORDER BY Q.dtBomPara NULLS FIRST, Q.nrCodigo");
        zv::db::Consulta c(db, sqlCheques);
        c.params({{"CONTA", conta}, {"BANCO", f.cdBanco}, {"DATAI", f.inicial}, {"DATAF", f.final}});
        if (!tipo.isEmpty())
            c.param(QStringLiteral("TIPO"), tipo);
        c.executa();
        while (c.proxima())
            linhas.append({c.valor(0).toDate(), c.valor(1).toString(), c.valor(2).toString(), Currency::deVariant(c.valor(3)),
                           c.valor(4).toString().trimmed(), c.valor(5).toLongLong(), true});
        // Needed because the two sources were appended one after the other. Being stable, it puts
        // movements before cheques on the same day: movements of the 5th and 7th with cheques of
        // the 5th and 6th give movement 5, cheque 5, cheque 6, movement 7.
        std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaExtrato& a, const LinhaExtrato& b) { return a.data < b.data; });
    }
    return linhas;
}

// Works out the balance before the period, the totals within it and the balance at its end.
// Movements and cleared cheques both count.
SaldosConta saldosConta(const QSqlDatabase& db, int cdBanco, const QString& nrConta, const QDate& inicial, const QDate& final)
{
    // Sums before the period and within it, credits and debits apart.
    struct Somas {
        Currency creditoAntes, debitoAntes, credito, debito;
    };
    // One query splits a table's amounts in four. For a period from the 10th to the 20th, a credit
    // of the 9th counts as before, one of the 10th as within, and one of the 21st is left out by
    // the WHERE. Table and column names come from the two calls below; the user's values go in as
    // parameters.
    const auto soma = [&](const QString& tabela, const QString& data, const QString& tipo, const QString& valor,
                          const char* condicao) {
        zv::db::Consulta q(db, QStringLiteral("SELECT "
                                              "SUM(CASE WHEN %1 < :DATAI AND %2 = 'C' THEN %3 ELSE 0 END), "
                                              "SUM(CASE WHEN %1 < :DATAI AND %2 = 'D' THEN %3 ELSE 0 END), "
                                              "SUM(CASE WHEN %1 >= :DATAI AND %2 = 'C' THEN %3 ELSE 0 END), "
                                              "SUM(CASE WHEN %1 >= :DATAI AND %2 = 'D' THEN %3 ELSE 0 END) "
                                              "FROM %4 WHERE %1 <= :DATAF AND ")
                                   .arg(data, tipo, valor, tabela)
                               + QLatin1String(condicao));
        q.executa({{"DATAI", inicial}, {"DATAF", final}, {"CONTA", nrConta.trimmed()}, {"BANCO", cdBanco}});
        Somas s;
        if (q.proxima())
            s = {Currency::deVariant(q.valor(0)), Currency::deVariant(q.valor(1)), Currency::deVariant(q.valor(2)),
                 Currency::deVariant(q.valor(3))};
        return s;
    };
    SaldosConta r;
    if (cdBanco <= 0 || nrConta.trimmed().isEmpty())
        return r;
    const Somas mov = soma(QStringLiteral("MovConta V"), QStringLiteral("V.dtdata"), QStringLiteral("V.dstipo"),
                           QStringLiteral("V.vlValor"), CondicaoMovimentos);
    const Somas chq = soma(QStringLiteral("Cheque Q"), QStringLiteral("Q.dtBomPara"), QStringLiteral("Q.dsDeb_Cred"),
                           QStringLiteral("Q.vlCheque"), CondicaoCheques);
    // With 500 and 100 in credits, 50 in cheque debits and 200 in movement debits before the
    // period, this gives 500 + 100 - 50 - 200 = 350.
    r.anterior = mov.creditoAntes + duasCasas(chq.creditoAntes) - duasCasas(chq.debitoAntes) - duasCasas(mov.debitoAntes);
    // Starts from the period and adds the previous balance last, so anterior has to be set first.
    // Credits of 80 + 20, cheque debits of 30 and movement debits of 40 on top of 350 give 380.
    r.atual = duasCasas(duasCasas(duasCasas(mov.credito + chq.credito) - chq.debito) - mov.debito + r.anterior);
    r.creditos = duasCasas(mov.credito + chq.credito);
    r.debitos = duasCasas(chq.debito + mov.debito);
    return r;
}

namespace {

// The typed value as a prefix of the value the list shows ("1.000,00"): typed with or without its
// thousands points (the key filter turns a typed point into a comma, so "1.000" arrives "1,000").
bool casaValor(Currency v, const QString& digitado)
{
    // The typed text is tried against two forms of the amount, with and without thousands points:
    // "1.000,00" and "1000,00".
    const QString mostrado = v.formata(2);
    QString milhar = digitado;
    // Commas are read as thousands points when there are several, or when they cut the figures
    // into groups of three. "1,000" is thus also tried as "1.000" and finds 1.000,00, while "1,50"
    // stays a decimal.
    if (digitado.count(QLatin1Char(',')) > 1 || QRegularExpression(QStringLiteral("^-?\\d{1,3}(,\\d{3})+$")).match(digitado).hasMatch())
        milhar.replace(QLatin1Char(','), QLatin1Char('.'));
    return mostrado.startsWith(digitado) || mostrado.startsWith(milhar) || v.formata(2, false).startsWith(digitado);
}

} // namespace

// A row must pass each filter that is filled in; an empty filter lets everything through. Both
// compare from the beginning of the text.
QList<LinhaExtrato> filtraLinhas(const QList<LinhaExtrato>& linhas, const QString& historico, const QString& valor)
{
    if (historico.isEmpty() && valor.isEmpty())
        return linhas;
    QList<LinhaExtrato> r;
    for (const LinhaExtrato& l : linhas) {
        if (!historico.isEmpty() && !zv::db::casaBusca(l.historico, historico, zv::db::Busca::ComecaCom))
            continue;
        if (!valor.isEmpty() && !casaValor(l.valor, valor))
            continue;
        r.append(l);
    }
    return r;
}

// Writes a balance with up to four decimals and no needless zeros: "1234,5000" becomes "1234,5"
// and "100,0000" becomes "100".
QString textoSaldo(Currency v)
{
    QString t = v.formata(4, false);
    // The test for the comma ends the loop once the comma itself is cut, so the zeros of "100" are
    // not touched.
    while (t.contains(QLatin1Char(',')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char(','))))
        t.chop(1);
    // Keeps a zero balance from showing a minus sign.
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

namespace {

// Excel refuses sheet names that are empty, longer than 31 characters, hold any of []:*?/\ or
// begin or end with an apostrophe.
bool nomePlanilhaValido(const QString& nome)
{
    if (nome.trimmed().isEmpty() || nome.size() > 31 || nome.startsWith(QLatin1Char('\'')) || nome.endsWith(QLatin1Char('\'')))
        return false;
    for (const QChar c : nome)
        if (QStringLiteral("[]:*?/\\").contains(c))
            return false;
    return true;
}

} // namespace

// Joins bank and account into a sheet name that Excel accepts. If the joined name is not valid the
// bank's name alone is tried, and if that fails too the answer is empty.
QString nomePlanilhaExtrato(const QString& nomeBanco, const QString& descricaoConta)
{
    QString nome = nomeBanco + QStringLiteral(" CC ") + descricaoConta;
    nome.remove(QLatin1Char('-'));
    // Cut after the hyphens are removed, so they do not use up any of the 31 characters.
    nome = nome.left(31);
    if (nomePlanilhaValido(nome))
        return nome;
    const QString banco = nomeBanco.left(31);
    return nomePlanilhaValido(banco) ? banco : QString();
}

// Writes a heading row and one row for each statement line. The column order is the file's own:
// here the amount comes before the type and the history last, unlike in the grid.
void exportaExtrato(const QString& arquivo, const QString& nomePlanilha, const QList<LinhaExtrato>& linhas)
{
    using zv::planilha::EstiloCelula;
    zv::planilha::EscritorXlsx e(arquivo);
    e.novaPlanilha(nomePlanilha);
    EstiloCelula titulo;
    titulo.fundo = QColor(156, 207, 255);
    titulo.tamanhoFonte = 12;
    titulo.negrito = true;
    titulo.italico = true;
    titulo.alinhamento = EstiloCelula::Centro;
    titulo.borda = true;
    const char* const titulos[] = {"Data", "Documento", "Valor", "Tipo", "Histórico"};
    for (int c = 0; c < 5; ++c)
        e.escreve(1, c + 1, QString::fromUtf8(titulos[c]), titulo);
    EstiloCelula celula;
    celula.borda = true;
    // The column styles start as copies of celula, so the border has to be set before them.
    EstiloCelula data = celula;
    data.formato = QStringLiteral("dd/mm/yyyy");
    EstiloCelula texto = celula;
    // "@" is Excel's text format: a document number such as "000123" keeps its leading zeros.
    texto.formato = QStringLiteral("@");
    EstiloCelula valor = celula;
    valor.formato = QStringLiteral("0.00");
    // Rows and columns count from 1, and row 1 holds the headings.
    int r = 2;
    for (const LinhaExtrato& l : linhas) {
        e.escreve(r, 1, l.data, data);
        e.escreve(r, 2, l.documento, texto);
        e.escreve(r, 3, QVariant::fromValue(l.valor), valor);
        e.escreve(r, 4, l.tipo, texto);
        e.escreve(r, 5, l.historico, texto);
        ++r;
    }
    // Comes after the rows are written, so the widths can take their contents into account.
    e.ajustaColunas();
    e.fecha();
}

// --- The grid's model ---

void ModeloExtrato::defineLinhas(const QList<LinhaExtrato>& linhas)
{
    // The rows are replaced between these two calls, so attached views drop their old indexes and
    // read everything again.
    beginResetModel();
    m_linhas = linhas;
    endResetModel();
}

// A table has no child rows, so a valid parent answers 0, as Qt expects of flat models.
int ModeloExtrato::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : int(m_linhas.size()); }

int ModeloExtrato::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : Colunas; }

// Answers from the rows held in memory. An invalid index, or one for which linha() gives no row,
// yields an empty value.
QVariant ModeloExtrato::data(const QModelIndex& indice, int papel) const
{
    const LinhaExtrato* l = indice.isValid() ? linha(indice.row()) : nullptr;
    if (!l)
        return {};
    // Amounts line up on the right; this comes before the role test below, which turns away all
    // roles but display and edit.
    if (papel == Qt::TextAlignmentRole && indice.column() == cValor)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (papel != Qt::DisplayRole && papel != Qt::EditRole)
        return {};
    switch (indice.column()) {
    case cData:
        return l->data;
    case cDocumento:
        return l->documento;
    case cHistorico:
        return l->historico;
    case cValor:
        // The amount goes out as formatted text, while the date stays a QDate for the view to
        // format.
        return l->valor.formata();
    case cTipo:
        return l->tipo;
    case cNumero:
        return l->numero;
    default:
        return {};
    }
}

QVariant ModeloExtrato::headerData(int secao, Qt::Orientation o, int papel) const
{
    // Row headings and the other roles are left to the base model.
    if (o != Qt::Horizontal || papel != Qt::DisplayRole)
        return QSqlQueryModel::headerData(secao, o, papel);
    // The headings follow the order of the column constants used in data(); a new column needs an
    // entry in both.
    static const char* const titulos[] = {"Data", "Documento", "Histórico", "Valor", "Tipo", "Numero"};
    return secao >= 0 && secao < Colunas ? QString::fromUtf8(titulos[secao]) : QVariant();
}

} // namespace zv::caixa
