/*
 * Finds the document behind a typed number and reads the person lists and links the cancellation
 * screen shows, writing nothing. consultaDocumento trims the number and picks the table by group
 * and item: launches go through consultaLancto, while pre-sales, receipts and withdrawals are read
 * in place. A found document passes through lePessoa, which adds the name and role of its own
 * person. The outcome travels in `situacao`: SemConsulta means an empty number or a kind without a
 * look-up, which the caller must tell apart from NaoEncontrado.
 */
#include "aftersale/cancelamento/ConsultaCancelamento.h"

#include "platform/db/Consulta.h"

namespace zv::posvenda {
namespace {

// Needs d.cdPessoa set beforehand. When the registry has no such person, name and role stay empty
// and the code is kept, so the document still counts as found.
void lePessoa(const QSqlDatabase& db, DocumentoConsultado& d)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nmPessoa, Ser FROM Pessoa WHERE cdPessoa = :P"));
    q.executa({{"P", d.cdPessoa}});
    if (q.proxima()) {
        d.nmPessoa = q.valor(0).toString();
        d.ser = q.valor(1).toString().trimmed();
    }
}

// Lets the number of rows decide: none is NaoEncontrado, one is judged by its flags, and a second
// makes it Ambiguo so that the caller can ask for a date or a person. Each optional parameter is
// bound under the same condition that added its placeholder to the text, so the two places must
// change together.
DocumentoConsultado consultaLancto(const QSqlDatabase& db, Grupo grupo, int item, const QString& numero, const QDate& data,
                                   int cdPessoa)
{
    using S = DocumentoConsultado::Situacao;
    DocumentoConsultado d;
    const std::optional<TipoLancamento> tipo = tipoLancamento(grupo, item);
    if (!tipo || (grupo == Grupo::Saidas && item == 13))
        return d;
    // The value is net and nulls count as zero: 100.00 with a discount of 10.00 and no surcharge
    // gives 90.00. dsCancelado is read rather than filtered, so a cancelled launch is also a row
    // and can make a number ambiguous.
    QString sql = QStringLiteral("SELECT dsStatus, cdPessoa, dsCancelado, dsEmitente, dsFlag, "
                                 "COALESCE(vlValor, 0) - COALESCE(vlDesconto, 0) + COALESCE(vlAcrescimo, 0) FROM Lancto "
                                 "WHERE dsLancamento = :L AND (dsStatus = :S1");
    // With exigeChave, rows under the second letter match only when they hold an access key; the
    // first letter never needs one.
    if (tipo->letras.size() > 1)
        sql += tipo->exigeChave ? QStringLiteral(" OR (dsStatus = :S2 AND nrChvAcesso IS NOT NULL)") : QStringLiteral(" OR dsStatus = :S2");
    sql += QLatin1Char(')');
    // Linked launches are left out only while no date is given, so a second look-up with a date
    // can match rows that the first one passed over.
    if (tipo->semVinculo && !data.isValid())
        sql += QStringLiteral(" AND dsLancamento_1 IS NULL");
    if (data.isValid())
        sql += QStringLiteral(" AND dtEmissao = :D");
    if (cdPessoa > 0)
        sql += QStringLiteral(" AND cdPessoa = :P");
    zv::db::Consulta q(db);
    q.prepara(sql + QStringLiteral(" ORDER BY cdPessoa"));
    q.param(QStringLiteral("L"), numero).param(QStringLiteral("S1"), tipo->letras.value(0));
    if (tipo->letras.size() > 1)
        q.param(QStringLiteral("S2"), tipo->letras.value(1));
    if (data.isValid())
        q.param(QStringLiteral("D"), data);
    if (cdPessoa > 0)
        q.param(QStringLiteral("P"), cdPessoa);
    q.executa();
    int linhas = 0;
    while (q.proxima()) {
        // The first row's fields are still in `d` at this point, but its person was not read; only
        // `situacao` is meaningful to the caller.
        if (++linhas > 1) {
            d.situacao = S::Ambiguo;
            return d;
        }
        d.dsStatus = q.valor(0).toString();
        d.cdPessoa = q.valor(1).toInt();
        const bool cancelado = q.valor(2).toString().trimmed() == QLatin1String("S");
        const bool propria = q.valor(3).toString().trimmed() == QLatin1String("P");
        const bool semFlag = q.valor(4).toString().trimmed().isEmpty();
        d.valor = zv::Currency::deVariant(q.valor(5));
        d.propria = propria;
        d.situacao = cancelado ? S::NaoEncontrado : S::Encontrado;
        // Documents the store issued itself are cancelled in the issuing program.
        const bool recusaEntrada = grupo == Grupo::Entradas && item != 1 && item <= 10;
        // For item 0 the length of the number decides: an own launch without a flag typed as
        // 00001234 (eight characters) stays Encontrado, while 1234 becomes EmitidoPelaLoja.
        const bool recusaSaida = grupo == Grupo::Saidas && item != 1 && !(item == 0 && numero.size() == 8);
        if (!cancelado && propria && semFlag && (recusaEntrada || recusaSaida))
            d.situacao = S::EmitidoPelaLoja;
    }
    if (linhas == 0) {
        d.situacao = S::NaoEncontrado;
        return d;
    }
    lePessoa(db, d);
    return d;
}

} // namespace

namespace {

// The statement must use both :L and :P. No rows give an empty string, which the form takes as "no
// link".
QString lista(const QSqlDatabase& db, const QString& sql, const QString& numero, int cdPessoa)
{
    zv::db::Consulta q(db, sql);
    q.executa({{"L", numero.trimmed()}, {"P", cdPessoa}});
    QString r;
    while (q.proxima())
        r += q.valor(0).toString() + QStringLiteral(" | ");
    return r;
}

} // namespace

QString pedidosDaNota(const QSqlDatabase& db, const QString& numero, int cdPessoa)
{
    return lista(db, QStringLiteral("SELECT dsLancamento FROM Lancto WHERE dsLancamento_1 = :L AND cdPessoa = :P AND dsStatus = 'F' "
                                    "ORDER BY dsLancamento"),
                 numero, cdPessoa);
}

// Reads the same link as pedidosDaNota from the other end: the order's row holds the invoice
// number in dsLancamento_1.
QString notasDoPedido(const QSqlDatabase& db, const QString& numero, int cdPessoa)
{
    return lista(db, QStringLiteral("SELECT dsLancamento_1 FROM Lancto WHERE dsLancamento = :L AND dsLancamento_1 IS NOT NULL "
                                    "AND dsStatus = 'F' AND cdPessoa = :P"),
                 numero, cdPessoa);
}

QList<PessoaLista> listaPessoas(const QSqlDatabase& db, ListaPessoas lista)
{
    QString sql;
    switch (lista) {
    case ListaPessoas::Geral:
        sql = QStringLiteral("SELECT cdPessoa, nmPessoa, Ser FROM Pessoa WHERE Ser IN ('F', 'C', 'T', 'I', 'U', 'D') ORDER BY zv_ordem(nmPessoa), cdPessoa");
        break;
    case ListaPessoas::Devedores:
        sql = QStringLiteral("SELECT cdPessoa, nmPessoa, Ser FROM Pessoa WHERE Ser IN ('F', 'U', 'C', 'T', 'I', 'P') ORDER BY zv_ordem(nmPessoa), cdPessoa");
        break;
    case ListaPessoas::Credores:
        sql = QStringLiteral("SELECT cdPessoa, nmPessoa, Ser FROM Pessoa WHERE Ser NOT IN ('C') ORDER BY zv_ordem(nmPessoa), cdPessoa");
        break;
    case ListaPessoas::Operadores:
        // The join leaves out people with role U who have no row in Funcionario; the Funcionarios
        // list below keeps them.
        sql = QStringLiteral("SELECT P.cdPessoa, P.nmPessoa, P.Ser FROM Pessoa P INNER JOIN Funcionario F ON P.cdPessoa = F.cdPessoa "
                             "WHERE P.Ser IN ('U') ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
        break;
    case ListaPessoas::Funcionarios:
        sql = QStringLiteral("SELECT cdPessoa, nmPessoa, Ser FROM Pessoa WHERE Ser = 'U' ORDER BY zv_ordem(nmPessoa), cdPessoa");
        break;
    }
    zv::db::Consulta q(db, sql);
    q.executa();
    QList<PessoaLista> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toString(), q.valor(2).toString().trimmed()});
    return r;
}

QString papelDaPessoa(const QString& ser)
{
    const QString s = ser.trimmed();
    if (s == QLatin1String("C"))
        return QStringLiteral("CLIENTE");
    if (s == QLatin1String("F"))
        return QStringLiteral("FORNECEDOR e ou FABRICANTE");
    if (s == QLatin1String("U"))
        return QStringLiteral("FUNCIONARIO");
    if (s == QLatin1String("T"))
        return QStringLiteral("CARTÃO");
    if (s == QLatin1String("P"))
        return QStringLiteral("TRANSPORTADOR");
    return {};
}

DocumentoConsultado consultaDocumento(const QSqlDatabase& db, Grupo grupo, int item, const QString& numeroDigitado,
                                      const QDate& dataEmissao, int cdPessoa)
{
    using S = DocumentoConsultado::Situacao;
    const QString numero = numeroDigitado.trimmed();
    DocumentoConsultado d;
    if (numero.isEmpty())
        return d;
    if (grupo == Grupo::Entradas || (grupo == Grupo::Saidas && (item <= 8 || item == 12 || item == 13)))
        return consultaLancto(db, grupo, item, numero, dataEmissao, cdPessoa);
    zv::db::Consulta q(db);
    if (grupo == Grupo::Saidas && item == 9) {
        // COALESCE keeps pre-sales whose dsImpresso is null, because NULL <> 'S' is not true in
        // SQL.
        q.prepara(QStringLiteral("SELECT cdCliente, vlValor FROM Orcamento WHERE nrOrcamento = :N AND COALESCE(dsImpresso, '') <> 'S'"));
        bool ok = false;
        q.param(QStringLiteral("N"), numero.toInt(&ok));
        // The column is compared as an integer, so text such as 12A is answered as not found
        // without running the query.
        if (!ok)
            return {S::NaoEncontrado};
    } else if (grupo == Grupo::Outros && (item == 0 || item == 1)) {
        q.prepara(QStringLiteral("SELECT cdPessoa, vlValor FROM Recibo WHERE nrRecibo = :N"));
        bool ok = false;
        q.param(QStringLiteral("N"), numero.toInt(&ok));
        if (!ok)
            return {S::NaoEncontrado};
    } else if (grupo == Grupo::Outros && (item == 4 || item == 5)) {
        // If several withdrawals share the number, the one with the lowest cdCaixa is taken and no
        // ambiguity is reported.
        q.prepara(QStringLiteral("SELECT cdPessoa, vlValor FROM Caixa WHERE dsLancamento = :N AND dsStatus = 'N' AND dsCaixa LIKE 'Sangria%' "
                                 "AND dsExtenso = :E ORDER BY cdCaixa"));
        q.param(QStringLiteral("N"), numero).param(QStringLiteral("E"), item == 4 ? QStringLiteral("Dinheiro") : QStringLiteral("Cheque"));
    } else {
        return d;
    }
    q.executa();
    if (!q.proxima())
        return {S::NaoEncontrado};
    d.situacao = S::Encontrado;
    d.cdPessoa = q.valor(0).toInt();
    d.valor = zv::Currency::deVariant(q.valor(1));
    lePessoa(db, d);
    return d;
}

} // namespace zv::posvenda
