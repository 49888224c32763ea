/*
 * Builds and runs the SQL that lists cash entries, adds the rows up into credit and debit boxes,
 * and serves them to a view through a table model and a filter and sort proxy. leLancamentos joins
 * condition fragments from the helper functions into one query, binds their values and returns
 * LinhaLancamento rows, the type that somaLancamentos, the model and the proxy work on. Searching
 * and reordering touch only the rows in memory. The Portuguese texts are data as well as labels:
 * the SQL conditions and the box rules compare against the same spellings, so a changed text must
 * change in each place.
 */
#include "cash/caixa/LancamentosCaixa.h"

#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"

#include <QDateTime>
#include <QTime>

namespace zv::caixa {

// These texts are bound as they stand to C.dsExtenso when the list is filtered, and caixinhaDe
// tests the same column by whole text or prefix. Rewording "Dinheiro" here alone would make the
// filter look for a value that the box rules do not know.
QStringList formasPagamento()
{
    return {QStringLiteral("Cartão"),       QStringLiteral("Ch a Vista"),      QStringLiteral("Ch a Prazo"),
            QStringLiteral("Compra Prazo"), QStringLiteral("Credito"),         QStringLiteral("Depóst Bancário"),
            QStringLiteral("Depóst Cartão"), QStringLiteral("Dinheiro"),       QStringLiteral("Dupl Banco"),
            QStringLiteral("Vend Prazo")};
}

QStringList categoriasCaixa()
{
    return {QStringLiteral("Venda de Produtos"), QStringLiteral("Entrada"),
            QStringLiteral("Recebimento de Contas"), QStringLiteral("Pagamento de Contas"),
            QStringLiteral("NF-e, NFC-e Venda Direta"), QStringLiteral("Abertura"),
            QStringLiteral("Sangria"), QStringLiteral("Suprimento")};
}

// The position of an item is the order number given to defineOrdem and switched on in lessThan:
// "Forma Pag." is item 4, and case 4 compares the means of payment. Moving an item means
// renumbering those cases.
QStringList ordensLista()
{
    return {QStringLiteral("Data"),       QStringLiteral("Lançamento"), QStringLiteral("Recibo"),
            QStringLiteral("Histórico"),  QStringLiteral("Forma Pag."), QStringLiteral("Valor"),
            QStringLiteral("Tipo"),       QStringLiteral("Pessoa")};
}

QString todos() { return QStringLiteral("<Todos>"); }

// Needs the aliases C and P in the surrounding query. For a "Recebimento de Contas" row of person
// 7 whose launch has cdConvenio 3, the name is that of person 3; with a null cdConvenio it is that
// of person 7. When the lookup finds nothing, and for the other categories, P.nmPessoa is used.
QString expressaoNome()
{
    return QStringLiteral("CASE WHEN C.dsCaixa = 'Recebimento de Contas' THEN COALESCE((SELECT PC.nmPessoa FROM Lancto LC"
                          " JOIN Pessoa PC ON PC.cdPessoa = COALESCE(LC.cdConvenio, C.cdPessoa)"
                          " WHERE LC.dsLancamento = C.dsLancamento AND LC.cdPessoa = C.cdPessoa AND LC.dsStatus = C.dsStatus),"
                          " P.nmPessoa) ELSE P.nmPessoa END");
}

// The argument goes into the SQL as text, not as a bound value, so it must be a column or
// expression written in code, never something typed by a user. MIN keeps the subselect to one
// value when a person has several logins, and gives NULL when there is none.
QString expressaoLogin(const QString& codigo)
{
    return QStringLiteral("(SELECT MIN(S.dsNome) FROM Senha S WHERE S.cdPessoa = %1)").arg(codigo);
}

QString condicaoCategoria(const QString& categoria)
{
    // For these items the text must equal C.dsCaixa exactly. The caller has to bind :categoria,
    // which leLancamentos detects by looking for the marker in the returned text.
    if (categoria == QLatin1String("Venda de Produtos") || categoria == QLatin1String("Entrada")
        || categoria == QLatin1String("Recebimento de Contas") || categoria == QLatin1String("Pagamento de Contas")
        || categoria == QLatin1String("Abertura") || categoria == QLatin1String("Sangria")
        || categoria == QLatin1String("Suprimento"))
        return QStringLiteral(" AND C.dsCaixa = :categoria");
    // This item is not a dsCaixa value of its own but a subset of "Venda de Produtos" chosen by
    // status, so it binds nothing. A row with status 'B' passes when its launch number also occurs
    // in Lancto with status 'E' or 'F'. The outer parentheses keep the ORs from escaping the AND
    // that follows.
    if (categoria == QLatin1String("NF-e, NFC-e Venda Direta"))
        return QStringLiteral(" AND ((C.dsStatus IN ('E', 'X') OR (L.dsStatus = 'F' AND L.dsLancamento_1 IS NOT NULL))"
                              " OR (C.dsStatus = 'B' AND C.dsLancamento IN (SELECT LV.dsLancamento FROM Lancto LV"
                              " WHERE LV.dsStatus IN ('E', 'F'))))"
                              " AND C.dsCaixa = 'Venda de Produtos'");
    return {};
}

namespace {

// "HH:mm" as a time; invalid when the text is not a whole time (a half-typed mask).
QTime horaDe(const QString& texto) { return QTime::fromString(texto.trimmed(), QStringLiteral("HH:mm")); }

} // namespace

// Both ends of the period count. The codes come back as text, the form operadoresAtivos takes.
QStringList codigosOperadoresPeriodo(const QSqlDatabase& db, const QDate& inicio, const QDate& fim)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT DISTINCT cdPessoa_1 FROM Caixa WHERE dtData >= :dtData1 AND dtData <= :dtData2"
                                          " AND cdPessoa_1 IS NOT NULL ORDER BY cdPessoa_1 NULLS FIRST"));
    q.executa({{"dtData1", inicio}, {"dtData2", fim}});
    QStringList codigos;
    while (q.proxima())
        codigos << QString::number(q.valor(0).toLongLong());
    return codigos;
}

namespace {

// Shared by both operator queries, so each must select the name first and the code second.
QList<Operador> leOperadores(zv::db::Consulta& q)
{
    QList<Operador> r;
    while (q.proxima())
        r.push_back({q.valor(0).toString(), QString::number(q.valor(1).toLongLong())});
    return r;
}

} // namespace

// Two branches make the list: active persons of kind user, and logins whose code has no Pessoa row
// at all. An inactive user still has a Pessoa row, so he appears in neither.
QList<Operador> operadoresAtivos(const QSqlDatabase& db, const QStringList& codigos)
{
    // An IN list needs at least one value, so no codes means no operators and no query.
    if (codigos.isEmpty())
        return {};
    QStringList numeros;
    for (const QString& c : codigos)
        numeros << QString::number(c.toLongLong());
    // The prefixes "op" and "us" keep the parameters of the two IN lists apart, although both
    // carry the same codes. The outer SELECT lets the sort expression work on the result of the
    // UNION. GROUP BY with MIN leaves one name for each login code.
    zv::db::Consulta q(db, QStringLiteral("SELECT * FROM (SELECT nmPessoa, cdPessoa FROM Pessoa WHERE Ser = 'U' AND dsAtivo = 'S' AND cdPessoa ")
                               + zv::db::marcasIn(QStringLiteral("op"), numeros.size())
                               + QStringLiteral(" UNION SELECT MIN(S.dsNome), S.cdPessoa FROM Senha S WHERE S.cdPessoa ")
                               + zv::db::marcasIn(QStringLiteral("us"), numeros.size())
                               + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM Pessoa PS WHERE PS.cdPessoa = S.cdPessoa)"
                                                " GROUP BY S.cdPessoa) X ORDER BY zv_ordem(X.nmPessoa), X.cdPessoa"));
    // Code number i is bound twice, as op0 and us0 for the first one, to match the markers in the
    // two branches.
    for (int i = 0; i < numeros.size(); ++i) {
        q.param(QStringLiteral("op") + QString::number(i), numeros[i].toLongLong());
        q.param(QStringLiteral("us") + QString::number(i), numeros[i].toLongLong());
    }
    q.executa();
    return leOperadores(q);
}

QList<Operador> usuariosAtivos(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE Ser = 'U' AND dsAtivo = 'S'"
                                          " ORDER BY zv_ordem(nmPessoa), cdPessoa"));
    q.executa();
    return leOperadores(q);
}

// Each test here must stay the same as its twin in ligaFiltroCaixa, or a marker is left without a
// value or a value without a marker. With the suffix "2" the turn becomes :cdTurno2 here and
// cdTurno2 there.
QString linhasFiltroCaixa(const FiltrosLancamentos& f, const QString& s)
{
    QString sql;
    if (!f.cdOperador.trimmed().isEmpty())
        sql += QStringLiteral(" AND C.cdPessoa_1 = :cdPessoa_1") + s;
    // The direction is written as a fixed letter, so it has no parameter and no counterpart in
    // ligaFiltroCaixa. Any other text adds no condition.
    if (f.tipo == QStringLiteral("Crédito"))
        sql += QStringLiteral(" AND C.dsDeb_Cred = 'C'");
    else if (f.tipo == QStringLiteral("Débito"))
        sql += QStringLiteral(" AND C.dsDeb_Cred = 'D'");
    if (!f.ecf.isEmpty())
        sql += QStringLiteral(" AND C.cd_Caixa = :cd_caixa") + s;
    if (f.turno > 0)
        sql += QStringLiteral(" AND C.cdTurno = :cdTurno") + s;
    if (!f.formaPag.isEmpty())
        sql += QStringLiteral(" AND C.dsExtenso = :PAG") + s;
    return sql;
}

// Call it with the same filters and suffix that built the SQL. The operator code is bound as an
// integer after trimming, so " 12 " becomes 12.
void ligaFiltroCaixa(zv::db::Consulta& q, const FiltrosLancamentos& f, const QString& s)
{
    if (!f.cdOperador.trimmed().isEmpty())
        q.param(QStringLiteral("cdPessoa_1") + s, f.cdOperador.trimmed().toInt());
    if (!f.ecf.isEmpty())
        q.param(QStringLiteral("cd_caixa") + s, f.ecf);
    if (f.turno > 0)
        q.param(QStringLiteral("cdTurno") + s, f.turno);
    if (!f.formaPag.isEmpty())
        q.param(QStringLiteral("PAG") + s, f.formaPag);
}

QList<LinhaLancamento> leLancamentos(const QSqlDatabase& db, const FiltrosLancamentos& f)
{
    // The status tests on L stand in the ON clause so that an entry without a matching launch
    // keeps its row, with L null. The WHERE then accepts it, since L.dsLancamento_1 is null too,
    // and drops matched launches where that column is filled. A row whose C.dsStatus is null also
    // drops out, because NULL <> 'Y' is not true in SQL.
    QString sql = QStringLiteral(
        "SELECT C.dtData, C.dsLancamento, C.nrRecibo, C.cdPessoa_1, COALESCE(F.nmFuncionario, ")
        + expressaoLogin(QStringLiteral("C.cdPessoa_1")) + QStringLiteral("), C.dsCaixa, C.dsExtenso,"
        " C.vlValor, C.cdPessoa, C.cdCaixa, C.dsDeb_Cred, C.dsStatus,"
        " ") + expressaoNome() + QStringLiteral(" AS Nome"
        " FROM Caixa C"
        // Every movement is listed: one without a person (a withdrawal) or made by a user who is
        // not an employee (the administrator, under his login name) as well.
        " LEFT JOIN Pessoa P ON C.cdPessoa = P.cdPessoa"
        " LEFT JOIN Funcionario F ON F.cdPessoa = C.cdPessoa_1"
        " LEFT JOIN Lancto L ON L.dsLancamento = C.dsLancamento AND L.cdPessoa = C.cdPessoa"
        " AND L.dsStatus = C.dsStatus AND L.dsStatus = 'G' AND L.dsEmitente = 'T'"
        " WHERE L.dsLancamento_1 IS NULL AND C.dsStatus <> 'Y'");
    QVariant de, ate;
    // The window is one continuous span, not the same hours on each day: 15/03 at 22:00 to 16/03
    // at 06:30 runs through the night and ends at 06:30:59, so the last minute counts. An
    // unreadable hour or date returns an empty list before the database is asked.
    if (f.janelaHora) {
        const QTime h1 = horaDe(f.hora1);
        const QTime h2 = horaDe(f.hora2);
        if (!h1.isValid() || !h2.isValid() || !f.inicio.isValid() || !f.fim.isValid())
            return {};
        sql += QStringLiteral(" AND C.dtDataHora >= :dtData1 AND C.dtDataHora <= :dtData2");
        de = QDateTime(f.inicio, QTime(h1.hour(), h1.minute(), 0));
        ate = QDateTime(f.fim, QTime(h2.hour(), h2.minute(), 59));
    } else {
        if (!f.inicio.isValid() || !f.fim.isValid())
            return {};
        // Both branches use the same two parameter names, so the binding below works for either;
        // only the column and the type of the values differ.
        sql += QStringLiteral(" AND C.dtData >= :dtData1 AND C.dtData <= :dtData2");
        de = f.inicio;
        ate = f.fim;
    }
    sql += linhasFiltroCaixa(f);
    const QString categoria = condicaoCategoria(f.categoria);
    sql += categoria;
    sql += QStringLiteral(" ORDER BY C.dtData NULLS FIRST, C.cdCaixa");

    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("dtData1"), de).param(QStringLiteral("dtData2"), ate);
    ligaFiltroCaixa(q, f);
    // Only the categories compared by name contain this marker; the direct sale condition is not
    // empty but has nothing to bind.
    if (categoria.contains(QLatin1String(":categoria")))
        q.param(QStringLiteral("categoria"), f.categoria);
    q.executa();

    QList<LinhaLancamento> linhas;
    while (q.proxima()) {
        // The indexes follow the order of the SELECT list, from 0 for dtData to 12 for Nome. A
        // column added in the middle of the query shifts each index after it.
        LinhaLancamento l;
        l.data = zv::db::momentoDe(q.valor(0)).date();
        l.lancamento = q.valor(1).toString();
        // A null receipt becomes an empty text rather than "0", which numeroRecibo relies on to
        // tell none from zero. Longer numbers keep their first 12 digits.
        l.recibo = q.valor(2).isNull() ? QString() : QString::number(q.valor(2).toLongLong()).left(12);
        l.codigo = q.valor(3).toInt();
        l.funcionario = q.valor(4).toString();
        l.descricao = q.valor(5).toString();
        l.caixa = q.valor(6).toString();
        l.valor = zv::Currency::deVariant(q.valor(7));
        l.cdPessoa = q.valor(8).toInt();
        l.cdCaixa = q.valor(9).toLongLong();
        l.tipo = q.valor(10).toString();
        l.status = q.valor(11).toString();
        l.nome = q.valor(12).toString();
        linhas << l;
    }
    return linhas;
}

// Tests run from top to bottom and the first match wins. The prefix tests stop before any accented
// letter, so "Car" covers "Cartão" and "Dep" covers both "Depóst Bancário" and "Depóst Cartão".
Caixinha caixinhaDe(const QString& tipo, const QString& formaPag, const QString& categoria)
{
    const auto comeca = [&](const char* prefixo) { return formaPag.startsWith(QLatin1String(prefixo)); };
    // A withdrawal only changes the box of cash and cheque debits. A "Sangria" row with direction
    // D and "Dinheiro" goes to SangDin, while the same means under another category goes to
    // DebDinheiro.
    const bool sangria = categoria.startsWith(QLatin1String("San"));
    if (tipo == QLatin1String("C")) {
        if (formaPag == QLatin1String("Dinheiro"))
            return Caixinha::CredDinheiro;
        if (formaPag == QLatin1String("Ch a Vista"))
            return Caixinha::ChVista;
        if (formaPag == QLatin1String("Ch a Prazo"))
            return Caixinha::ChPrazo;
        if (comeca("Car"))
            return Caixinha::Cartao;
        if (formaPag == QLatin1String("Vend Prazo"))
            return Caixinha::VPrazo;
        if (comeca("Dep"))
            return Caixinha::Deposito;
        if (formaPag == QLatin1String("Dupl Banco"))
            return Caixinha::Dupbanco;
        // "Credito" shares this box with texts starting with "Tic". On the debit side it has a box
        // of its own, PgtoCredito.
        if (comeca("Cre") || comeca("Tic"))
            return Caixinha::Ticket;
        // A credit with a means not tested above, such as "Compra Prazo", belongs to no box. It is
        // still listed but enters no total.
        return Caixinha::Nenhuma;
    }
    if (tipo == QLatin1String("D")) {
        if (formaPag == QLatin1String("Dinheiro"))
            return sangria ? Caixinha::SangDin : Caixinha::DebDinheiro;
        // Unlike on the credit side, cheques at sight and postdated ones fall into the same debit
        // box.
        if (comeca("Ch"))
            return sangria ? Caixinha::SangChe : Caixinha::PgtoCheque;
        if (formaPag == QLatin1String("Compra Prazo"))
            return Caixinha::CompAPrazo;
        if (comeca("Dep"))
            return Caixinha::CompDep;
        if (formaPag == QLatin1String("Dupl Banco"))
            return Caixinha::DuplBancoDeb;
        if (comeca("Car"))
            return Caixinha::CartaoDebito;
        if (formaPag == QLatin1String("Credito"))
            return Caixinha::PgtoCredito;
    }
    return Caixinha::Nenhuma;
}

TotaisCaixa somaLancamentos(const QList<LinhaLancamento>& linhas)
{
    TotaisCaixa t;
    for (const LinhaLancamento& l : linhas) {
        // The field names differ from the parameters: l.caixa holds the means of payment and
        // l.descricao the category.
        const Caixinha c = caixinhaDe(l.tipo, l.caixa, l.descricao);
        // Nenhuma is -1 and would index before the start of the array, so these rows must be
        // skipped here.
        if (c == Caixinha::Nenhuma)
            continue;
        zv::Currency& soma = t.caixinhas[static_cast<int>(c)];
        // Each partial sum is kept as the box shows it: two decimals.
        soma = (soma + l.valor).arredondaFormatado(2);
    }
    // Cash received less cash paid out and withdrawn: 100,00 in, 30,00 paid and 20,00 withdrawn
    // leave 50,00.
    t.saldoDinheiro = t.valor(Caixinha::CredDinheiro) - t.valor(Caixinha::DebDinheiro) - t.valor(Caixinha::SangDin);
    t.saldoCheque = t.valor(Caixinha::ChVista) + t.valor(Caixinha::ChPrazo) - t.valor(Caixinha::SangChe);
    // The split depends on the enum order: indexes 0 to 7 (up to Ticket) are credits and 8 to 16
    // (from DebDinheiro) are debits. A new credit box must go before DebDinheiro, with both
    // constants raised.
    for (int i = 0; i < QtdCaixinhas; ++i)
        (i < QtdCaixinhasCredito ? t.totalCreditos : t.totalDebitos) += t.caixinhas[i];
    return t;
}

// --- The list model ---

QString TModeloLancamentosCaixa::campo(int coluna)
{
    // The order must mirror the Coluna enum, since coluna() and headerData look names up by column
    // number. A number out of range gives an empty name.
    static const QStringList campos{QStringLiteral("Data"),      QStringLiteral("Lançamento"), QStringLiteral("Recibo"),
                                    QStringLiteral("Descrição"), QStringLiteral("Caixa"),      QStringLiteral("Valor"),
                                    QStringLiteral("Tipo"),      QStringLiteral("Nome"),       QStringLiteral("Código"),
                                    QStringLiteral("Funcionário"), QStringLiteral("vlValor"),  QStringLiteral("cdPessoa"),
                                    QStringLiteral("cdCaixa"),   QStringLiteral("Status")};
    return coluna >= 0 && coluna < campos.size() ? campos[coluna] : QString();
}

int TModeloLancamentosCaixa::coluna(const QString& nome)
{
    for (int c = 0; c < QtdColunas; ++c)
        if (campo(c).compare(nome, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

TModeloLancamentosCaixa::TModeloLancamentosCaixa(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// Replaces all rows inside a model reset, so views and the proxy drop the indexes they held into
// the old list.
void TModeloLancamentosCaixa::defineLinhas(QList<LinhaLancamento> linhas)
{
    beginResetModel();
    m_linhas = std::move(linhas);
    endResetModel();
}

// A valid parent would be a cell, and cells of a table have no children, so the count is 0 there.
int TModeloLancamentosCaixa::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : int(m_linhas.size()); }

int TModeloLancamentosCaixa::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : QtdColunas; }

QVariant TModeloLancamentosCaixa::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= m_linhas.size())
        return {};
    const LinhaLancamento& l = m_linhas.at(indice.row());
    if (papel == Qt::TextAlignmentRole)
        return indice.column() == Valor ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (papel != Qt::DisplayRole && papel != Qt::EditRole)
        return {};
    // Only Data and VlValor answer differently by role: the edit role gives the QDate and the
    // Currency themselves. The Valor column gives the formatted text in both roles, so code that
    // needs the amount should read VlValor.
    const bool texto = papel == Qt::DisplayRole;
    switch (indice.column()) {
    case Data:
        return texto ? QVariant(l.data.toString(QStringLiteral("dd/MM/yyyy"))) : QVariant(l.data);
    case Lancamento:
        return l.lancamento;
    case Recibo:
        return l.recibo;
    case Descricao:
        return l.descricao;
    case Caixa:
        return l.caixa;
    case Valor:
        return l.valor.formata(2);
    case Tipo:
        return l.tipo;
    case Nome:
        return l.nome;
    case Codigo:
        return l.codigo;
    case Funcionario:
        return l.funcionario;
    case VlValor:
        return texto ? QVariant(l.valor.formata(2)) : QVariant::fromValue(l.valor);
    case CdPessoa:
        return l.cdPessoa;
    case CdCaixa:
        return l.cdCaixa;
    case Status:
        return l.status;
    default:
        return {};
    }
}

QVariant TModeloLancamentosCaixa::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    // These three headings differ from the field names, which stay as campo() gives them so that
    // lookups by name keep working.
    switch (secao) {
    case Descricao:
        return QStringLiteral("Histórico");
    case Caixa:
        return QStringLiteral("Forma Pag.");
    case Nome:
        return QStringLiteral("Pessoa");
    default:
        return campo(secao);
    }
}

// --- Searches and order ---

QString dobraTexto(const QString& texto)
{
    const QString decomposto = texto.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(decomposto.size());
    for (QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r.toCaseFolded();
}

TFiltroLancamentosCaixa::TFiltroLancamentosCaixa(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    // With dynamic sorting off, the proxy does not sort again by itself when source data changes;
    // defineOrdem asks for the sort.
    setDynamicSortFilter(false);
}

const TModeloLancamentosCaixa* TFiltroLancamentosCaixa::modelo() const
{
    return qobject_cast<const TModeloLancamentosCaixa*>(sourceModel());
}

void TFiltroLancamentosCaixa::defineBuscas(const QString& recibo, const QString& lancamento, const QString& nome,
                                           const QString& valor)
{
    // The amount is sought with or without its thousands points.
    m_buscas = {recibo, lancamento, nome, QString(valor).remove(u'.')};
    invalidateFilter();
}

// The order has to be stored before sorting, because lessThan reads it. Column 0 is only there to
// start the sort: lessThan compares whole rows and ignores the column.
void TFiltroLancamentosCaixa::defineOrdem(int ordem)
{
    m_ordem = ordem;
    invalidate();
    sort(0, Qt::AscendingOrder);
}

bool TFiltroLancamentosCaixa::filterAcceptsRow(int linha, const QModelIndex& pai) const
{
    Q_UNUSED(pai);
    const TModeloLancamentosCaixa* m = modelo();
    if (!m || linha >= m->rowCount())
        return false;
    const LinhaLancamento& l = m->linha(linha);
    // An empty search accepts any row, and one failed prefix is enough to hide it. With "400" as
    // the value search, 400,00 stays and 1.400,00 goes.
    const std::array<QString, 4> campos{l.recibo, l.lancamento, l.nome, l.valor.formata(2, false)};
    for (size_t i = 0; i < campos.size(); ++i)
        if (!m_buscas[i].isEmpty() && !zv::db::casaBusca(campos[i], m_buscas[i], zv::db::Busca::ComecaCom))
            return false;
    return true;
}

namespace {

int comparaTexto(const QString& a, const QString& b)
{
    return QString::compare(dobraTexto(a), dobraTexto(b));
}

// Compares rather than subtracts, as the difference of two qint64 values can overflow or not fit
// an int.
int comparaNumero(qint64 a, qint64 b) { return a < b ? -1 : (a > b ? 1 : 0); }

// A receipt number read as a number: none sorts first.
qint64 numeroRecibo(const QString& recibo) { return recibo.isEmpty() ? -1 : recibo.toLongLong(); }

} // namespace

bool TFiltroLancamentosCaixa::lessThan(const QModelIndex& esquerda, const QModelIndex& direita) const
{
    const TModeloLancamentosCaixa* m = modelo();
    if (!m)
        return false;
    const LinhaLancamento& a = m->linha(esquerda.row());
    const LinhaLancamento& b = m->linha(direita.row());
    // The day comes first under each order, so the chosen item only arranges rows within one day.
    // An entry of 15/03 stays above one of 16/03 whatever their amounts are.
    if (a.data != b.data)
        return a.data < b.data;
    int r = 0;
    switch (m_ordem) {
    case 0: // Data: history, then means
        r = comparaTexto(a.descricao, b.descricao);
        if (r == 0)
            r = comparaTexto(a.caixa, b.caixa);
        break;
    case 1:
        r = comparaTexto(a.lancamento, b.lancamento);
        break;
    case 2:
        // As numbers, receipt 9 comes before 10, which a text comparison would reverse.
        r = comparaNumero(numeroRecibo(a.recibo), numeroRecibo(b.recibo));
        break;
    case 3:
        r = comparaTexto(a.descricao, b.descricao);
        break;
    case 4:
        r = comparaTexto(a.caixa, b.caixa);
        break;
    case 5: // the amount, not its text: 9,00 before 10,00
        r = comparaNumero(a.valor.bruto(), b.valor.bruto());
        break;
    case 6:
        r = comparaTexto(a.tipo, b.tipo);
        break;
    case 7:
        r = comparaTexto(a.nome, b.nome);
        break;
    default:
        break;
    }
    // Must be strictly less: rows that tie return false both ways, as the sort requires. An order
    // number outside 0 to 7 leaves r at 0, so only the day counts.
    return r < 0;
}

} // namespace zv::caixa

#include "moc_LancamentosCaixa.cpp"
