/*
 * Builds and runs the SQL behind the credit screen: finding customers, the query and titles of
 * each list option, the cheque sums, the side figures, and the queries for the receipt and for the
 * items sold. Some functions run their SQL and return values, while the consulta... ones return a
 * ConsultaPreparada for the caller to prepare. The instalment lists and the open and overdue sums
 * share parcelasDoCliente(), which keeps them on the same rows. A launch is identified by number,
 * person and status together, so the joins to Lancto use all three.
 */
#include "receivables/credito/ConsultaCredito.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "domain/documentos/OrdemItem.h"
#include "domain/documentos/SaldoParcela.h"
#include "platform/db/Consulta.h"
#include "platform/text/CpfCnpj.h"

namespace zv::receber {

namespace {

// The customer query: one row per customer or user, the individual's or company's documents.
const QString kClientesCredito = QStringLiteral(
    "SELECT P.nmPessoa AS Devedor, P.cdPessoa AS cdPessoa,"
    " COALESCE(P.Existir, CASE WHEN J.cdPessoa IS NULL THEN 'F' ELSE 'J' END) AS Existir,"
    " E.nmLogradouro AS Logradouro, E.dsComplemento AS Complemento, E.dsCep AS CEP, E.dsBairro AS Bairro,"
    " E.dsCidade AS Cidade, E.dsUf AS UF, C.dsLimCredito AS Credito,"
    " CASE WHEN J.cdPessoa IS NULL THEN F.dsIdentidade ELSE J.nmRazao END AS Razao,"
    " CASE WHEN J.cdPessoa IS NULL THEN F.dsCpf ELSE J.CGC END AS CPF,"
    " CASE WHEN J.cdPessoa IS NULL THEN F.dsInscricaoEstadual ELSE J.dsInscricaoEstadual END AS RG,"
    " P.dtCadastro AS dtCadastro"
    " FROM Pessoa P LEFT JOIN Endereco E ON E.cdPessoa = P.cdPessoa LEFT JOIN Cliente C ON C.cdPessoa = P.cdPessoa"
    " LEFT JOIN P_Fisica F ON F.cdPessoa = P.cdPessoa LEFT JOIN P_Juridica J ON J.cdPessoa = P.cdPessoa"
    " WHERE P.Ser IN ('C', 'U')");

// Reads by position, so the indexes must follow the column order of kClientesCredito. The Razao
// and RG columns carry different things for companies and individuals: an individual's identity
// number arrives in razao and his state registration in rg.
ClienteCredito clienteDaLinha(const zv::db::Consulta& q)
{
    ClienteCredito c;
    c.devedor = q.valor(0).toString();
    c.codigo = q.valor(1).toInt();
    c.existir = q.valor(2).toString();
    c.logradouro = q.valor(3).toString();
    c.complemento = q.valor(4).toString();
    c.cep = q.valor(5).toString();
    c.bairro = q.valor(6).toString();
    c.cidade = q.valor(7).toString();
    c.uf = q.valor(8).toString();
    c.credito = zv::Currency::deVariant(q.valor(9));
    c.razao = q.valor(10).toString();
    c.cpf = q.valor(11).toString();
    c.rg = q.valor(12).toString();
    c.dtCadastro = zv::db::momentoDe(q.valor(13)).date();
    return c;
}

// The customer's documents that count: the instalment under its launch, not cancelled, without a
// card administrator.
QString parcelasDoCliente()
{
    // Ends inside the WHERE, so callers add their own conditions starting with AND, can use the
    // aliases A and L, and must bind :CLIENTE. The balance is filled in here already. Requiring it
    // to be above zero drops the instalments that are fully paid.
    return QStringLiteral(" FROM Parcela A JOIN Lancto L ON L.dsLancamento = A.dsLancamento AND L.cdPessoa = A.cdPessoa"
                          " AND L.dsStatus = A.dsStatus"
                          " WHERE A.cdPessoa = :CLIENTE AND L.dsCancelado IS NULL AND L.cdConvenio IS NULL AND %1 > 0")
        .arg(zv::dominio::sqlSaldoParcela(QStringLiteral("A")));
}

// SUM over no rows is NULL in SQL, so a customer without any such record reaches deVariant() with
// a null value.
zv::Currency somaDinheiro(const QSqlDatabase& db, const QString& sql, zv::db::Parametros p)
{
    return zv::Currency::deVariant(zv::db::escalar(db, sql, p));
}

} // namespace

// The code after the name gives customers with equal names a fixed order. The LEFT JOINs in the
// shared query keep people who have no address, limit or document record; those columns come back
// null.
QList<ClienteCredito> clientesCredito(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, kClientesCredito + QStringLiteral(" ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
    q.executa();
    QList<ClienteCredito> r;
    while (q.proxima())
        r << clienteDaLinha(q);
    return r;
}

// The shared query already ends in a WHERE, so the code is added with AND. A code that doesn't
// exist, or belongs to someone who is neither customer nor user, gives nullopt.
std::optional<ClienteCredito> clienteCredito(const QSqlDatabase& db, int codigo)
{
    zv::db::Consulta q(db, kClientesCredito + QStringLiteral(" AND P.cdPessoa = :CODIGO"));
    q.param(QStringLiteral("CODIGO"), codigo).executa();
    if (!q.proxima())
        return std::nullopt;
    return clienteDaLinha(q);
}

int clientePorDocumento(const QSqlDatabase& db, const QString& numero, int* tamanho)
{
    // The number's own characters: an alphanumeric CNPJ typed in small letters finds the stored one.
    const QString n = zv::documento::caracteres(numero).left(20);
    // Filled before the length is tested, so the caller can tell a wrong length from a document
    // that has no customer; both return 0. Cutting at 20 characters can't turn an overlong entry
    // into a valid 11 or 14. A null pointer means the caller doesn't want the length.
    if (tamanho)
        *tamanho = int(n.size());
    QString sql;
    if (n.size() == 11)
        sql = QStringLiteral("SELECT P.cdPessoa FROM Pessoa P JOIN P_Fisica F ON F.cdPessoa = P.cdPessoa"
                             " WHERE P.Ser = 'C' AND F.dsCpf = :DOC ORDER BY P.cdPessoa");
    else if (n.size() == 14)
        sql = QStringLiteral("SELECT P.cdPessoa FROM Pessoa P JOIN P_Juridica J ON J.cdPessoa = P.cdPessoa"
                             " WHERE P.Ser = 'C' AND J.CGC = :DOC ORDER BY P.cdPessoa");
    else
        return 0;
    // If several customers share the document, the ORDER BY puts the lowest code first. Only Ser
    // 'C' is searched here, while the customer list also takes 'U'.
    return zv::db::escalar(db, sql, {{"DOC", n}}).toInt();
}

// Each option writes its own SELECT, but all name the amount Saldo, which somaSaldoCredito() and
// the grid look for. A change to the columns or their order must be repeated in titulosCredito().
ConsultaPreparada consultaCredito(OpcaoCredito opcao, int cliente, const QDate& limiteAtraso)
{
    const QString saldo = zv::dominio::sqlSaldoParcela(QStringLiteral("A"));
    ConsultaPreparada c;
    switch (opcao) {
    case ChequesDevolvidos:
        // Banks are first grouped to one row per code. Joined directly, a code registered twice
        // would list each of its cheques twice and double them in the total. The status conditions
        // match those of devolvidos in chequesCredito(), so both add up the same cheques.
        c << QStringLiteral("SELECT B.nmBanco AS Banco, C.dsCheque AS Cheque, C.dtCadastro AS Cadastro,"
                            " C.dtCompensacao AS Data, C.vlCheque AS Saldo, zv_difdias(C.dtCompensacao, zv_hoje()) AS Dias_Atraso"
                            " FROM Cheque C LEFT JOIN (SELECT cdBanco, MIN(nmBanco) AS nmBanco FROM Banco GROUP BY cdBanco) B"
                            " ON B.cdBanco = C.cdBanco"
                            " WHERE C.cdPessoa = :CLIENTE AND C.dsStatus = 'D' AND C.dsSitCheque = 'N'"
                            " ORDER BY C.dtCompensacao NULLS FIRST, C.nrCodigo");
        break;
    case EmAtraso:
        c << QStringLiteral("SELECT A.dsLancamento AS Lançamento, A.dsDocumento AS Documento, L.dtEmissao AS Emissao,"
                            " A.dtVencimento AS Vencimento, %1 AS Saldo, L.dsLancamento_1 AS NF,"
                            " zv_difdias(A.dtVencimento, zv_hoje()) AS Dias_Atraso")
                 .arg(saldo)
          << parcelasDoCliente()
          << QStringLiteral(" AND L.dsStatus <> 'Y' AND A.dtVencimento <= :LIMITE ORDER BY A.dtVencimento NULLS FIRST, A.dsLancamento, A.nrParcelas NULLS FIRST");
        // Bound in this case alone, since the other queries have no :LIMITE. An instalment due
        // exactly on the limit date is included.
        c.param(QStringLiteral("LIMITE"), limiteAtraso);
        break;
    case LimiteCredito:
        c << QStringLiteral("SELECT A.dsLancamento AS Lançamento, A.dsDocumento AS Documento, L.dtEmissao AS Emissao,"
                            " A.dtVencimento AS Vencimento, %1 AS Saldo, L.dsLancamento_1 AS NF,"
                            " A.dsObservacao AS Observação, A.cdPessoa AS cdPessoa")
                 .arg(saldo)
          << parcelasDoCliente() << QStringLiteral(" AND L.dsStatus <> 'Y' ORDER BY A.dtVencimento NULLS FIRST, A.dsLancamento, A.nrParcelas NULLS FIRST");
        break;
    case CreditoLoja:
        // Status 'Y' marks store credit. The two debt lists above exclude it, so a customer's
        // credit isn't added to what he owes.
        c << QStringLiteral("SELECT A.dsLancamento AS Lançamento, A.dsDocumento AS Documento, L.dtEmissao AS Emissao,"
                            " A.dtVencimento AS Vencimento, %1 AS Saldo, A.dsObservacao AS Observação")
                 .arg(saldo)
          << parcelasDoCliente() << QStringLiteral(" AND L.dsStatus = 'Y' ORDER BY A.dtVencimento NULLS FIRST, A.dsLancamento, A.nrParcelas NULLS FIRST");
        break;
    }
    // All four queries name the customer :CLIENTE, so one binding after the switch serves them.
    c.param(QStringLiteral("CLIENTE"), cliente);
    return c;
}

// Titles go by position and must have the same count and order as the SELECT in consultaCredito().
// CreditoLoja leaves the switch and takes the return at the end.
QStringList titulosCredito(OpcaoCredito opcao)
{
    switch (opcao) {
    case ChequesDevolvidos:
        return {QStringLiteral("Banco"), QStringLiteral("Cheque"), QStringLiteral("Cadastro"), QStringLiteral("Data"),
                QStringLiteral("Saldo"), QStringLiteral("Dias_Atraso")};
    case EmAtraso:
        return {QStringLiteral("Lançamento"), QStringLiteral("Documento"), QStringLiteral("Emissao"), QStringLiteral("Vencimento"),
                QStringLiteral("Saldo"), QStringLiteral("NF"), QStringLiteral("Dias_Atraso")};
    case LimiteCredito:
        return {QStringLiteral("Lançamento"), QStringLiteral("Documento"), QStringLiteral("Emissao"), QStringLiteral("Vencimento"),
                QStringLiteral("Saldo"), QStringLiteral("NF"), QStringLiteral("Observação"), QStringLiteral("cdPessoa")};
    case CreditoLoja:
        break;
    }
    return {QStringLiteral("Lançamento"), QStringLiteral("Documento"), QStringLiteral("Emissao"), QStringLiteral("Vencimento"),
            QStringLiteral("Saldo"), QStringLiteral("Observação")};
}

// Adds in Currency, so no binary rounding enters the sum; the screen converts to double just for
// vtotal. A list without a Saldo column gives zero.
zv::Currency somaSaldoCredito(const zv::rel::Dados& lista)
{
    zv::Currency soma;
    const int c = lista.coluna(QStringLiteral("Saldo"));
    for (int i = 0; c >= 0 && i < lista.quantidade(); ++i)
        soma += zv::Currency::deVariant(lista.valor(i, c));
    return soma;
}

// aCompensar holds the cheques of status 'A', which the screen can take off the limit; devolvidos
// holds those returned and still open. No period applies to either.
ChequesCredito chequesCredito(const QSqlDatabase& db, int cliente)
{
    ChequesCredito r;
    r.aCompensar = somaDinheiro(db, QStringLiteral("SELECT SUM(vlCheque) FROM Cheque WHERE cdPessoa = :C AND dsStatus = 'A'"),
                                {{"C", cliente}});
    r.devolvidos = somaDinheiro(
        db, QStringLiteral("SELECT SUM(vlCheque) FROM Cheque WHERE cdPessoa = :C AND dsStatus = 'D' AND dsSitCheque = 'N'"),
        {{"C", cliente}});
    return r;
}

// The purchases, the cleared cheques and the receipts follow the period from inicio to fim, both
// days included. The average delay, the cheques to clear and the open and overdue balances ignore
// it and describe the customer as he stands today.
FigurasCredito figurasCredito(const QSqlDatabase& db, int cliente, const QDate& inicio, const QDate& fim,
                              const QDate& limiteAtraso)
{
    FigurasCredito f;
    // Shared by the totals and by the last purchase, so both look at the same sales.
    const QString vendas = QStringLiteral(" FROM Lancto WHERE cdPessoa = :C AND ") + zv::dominio::sqlLinhaVenda(QString())
                           + QStringLiteral(" AND dsCancelado IS NULL AND dtEmissao >= :I AND dtEmissao <= :F");
    // The net value of a sale: 100,00 plus 10,00 of surcharge less 15,00 of discount is 95,00.
    // Without COALESCE a single null part would make the whole expression null, and SUM would skip
    // that sale.
    const QString valor = QStringLiteral("COALESCE(vlValor, 0) + COALESCE(vlAcrescimo, 0) - COALESCE(vlDesconto, 0)");
    {
        zv::db::Consulta q(db, QStringLiteral("SELECT SUM(%1), COUNT(*), MAX(%1)").arg(valor) + vendas);
        q.executa({{"C", cliente}, {"I", inicio}, {"F", fim}});
        if (q.proxima()) {
            f.valorCompras = zv::Currency::deVariant(q.valor(0));
            f.qtdCompras = q.valor(1).toInt();
            f.maiorCompra = zv::Currency::deVariant(q.valor(2));
        }
        // An aggregate returns a row even when there are no sales, so the count is what prevents
        // the division by zero. Three purchases adding up to 100,00 give 33,33.
        if (f.qtdCompras > 0)
            f.ticketMedio = (f.valorCompras / std::int64_t(f.qtdCompras)).arredondaFormatado(2);
    }
    {
        // The latest sale inside the period, not the latest ever. Time and launch number decide
        // between sales of the same day, so the answer doesn't vary between runs.
        zv::db::Consulta q(db, QStringLiteral("SELECT %1, dtEmissao").arg(valor) + vendas +
                                   QStringLiteral(" ORDER BY dtEmissao DESC NULLS LAST, dtDataHora DESC NULLS LAST, dsLancamento DESC NULLS LAST LIMIT 1"));
        q.executa({{"C", cliente}, {"I", inicio}, {"F", fim}});
        if (q.proxima()) {
            f.ultimaCompra = zv::Currency::deVariant(q.valor(0));
            f.dataUltimaCompra = zv::db::momentoDe(q.valor(1)).date();
        }
    }
    {
        // Days paid late (an open instalment counts up to today), the positive ones over the count.
        zv::db::Consulta q(db, QStringLiteral(
            "SELECT SUM(CASE WHEN zv_difdias(A.dtVencimento, COALESCE(A.dtPagamento, zv_hoje())) > 0"
            " THEN zv_difdias(A.dtVencimento, COALESCE(A.dtPagamento, zv_hoje())) ELSE 0 END), COUNT(*)"
            " FROM Parcela A JOIN Lancto L ON L.dsLancamento = A.dsLancamento AND L.cdPessoa = A.cdPessoa AND L.dsStatus = A.dsStatus"
            " WHERE A.cdPessoa = :C AND L.dsStatus IN ('E', 'X', 'F', 'B') AND L.dsCancelado IS NULL AND L.cdConvenio IS NULL"
            " AND A.dtVencimento < zv_hoje()"));
        q.executa({{"C", cliente}});
        // An instalment paid early or on time adds no days but still counts in the divisor: one
        // paid 10 days late, one on time and one 2 days early give 10 / 3 = 3,33. With nothing
        // past due the average is left as it was initialised.
        if (q.proxima() && q.valor(1).toInt() > 0)
            f.mediaDiasAtraso = q.valor(0).toDouble() / q.valor(1).toInt();
    }
    f.chCompensar = somaDinheiro(db, QStringLiteral("SELECT SUM(vlCheque) FROM Cheque WHERE cdPessoa = :C AND (dsStatus = 'A'"
                                                    " OR (dsStatus = 'T' AND dtCompensacao >= zv_hoje()))"),
                                 {{"C", cliente}});
    f.chCompensados = somaDinheiro(db, QStringLiteral("SELECT SUM(vlCheque) FROM Cheque WHERE cdPessoa = :C AND dsStatus = 'P'"
                                                      " AND dtBomPara >= :I AND dtBomPara <= :F"),
                                   {{"C", cliente}, {"I", inicio}, {"F", fim}});
    // Open balances without store credit, the same rows as the Limite de crédito list. The overdue
    // sum adds just the date condition, so it is a part of receber and matches the Em atraso list.
    const QString aberto = QStringLiteral("SELECT SUM(%1)").arg(zv::dominio::sqlSaldoParcela(QStringLiteral("A"))) +
                           parcelasDoCliente() + QStringLiteral(" AND L.dsStatus <> 'Y'");
    f.receber = somaDinheiro(db, aberto, {{"CLIENTE", cliente}});
    f.atraso = somaDinheiro(db, aberto + QStringLiteral(" AND A.dtVencimento <= :LIMITE"), {{"CLIENTE", cliente}, {"LIMITE", limiteAtraso}});
    f.recebimentos = somaDinheiro(db, QStringLiteral("SELECT SUM(I.vlPagamento) FROM Recibo R JOIN IteRecibo I ON I.nrRecibo = R.nrRecibo"
                                                     " WHERE R.cdPessoa = :C AND R.dtEmissao >= :I AND R.dtEmissao <= :F"),
                                  {{"C", cliente}, {"I", inicio}, {"F", fim}});
    return f;
}

// Selects the open instalments for a receipt, with the balance still owed as vlPagamento. An empty
// documentos adds no filter and brings every open instalment; otherwise the document numbers are
// matched within this customer. The type of launch must also have status 'C', a condition the list
// on the screen doesn't have.
ConsultaPreparada consultaReciboCliente(int cliente, const QStringList& documentos)
{
    ConsultaPreparada c(QStringLiteral(
        "SELECT A.dsLancamento AS dsLancamento, A.dsDocumento AS dsDocumento, A.dtVencimento AS dtVencimento_Doc,"
        " L.dtEmissao AS dtEmissao_Doc, %1 AS vlPagamento"
        " FROM Parcela A JOIN Lancto L ON L.dsLancamento = A.dsLancamento AND L.cdPessoa = A.cdPessoa AND L.dsStatus = A.dsStatus"
        " JOIN TpLancto T ON T.cdTipo = L.cdTipo"
        " WHERE A.cdPessoa = :CLIENTE AND %1 > 0 AND T.dsStatus = 'C' AND L.dsCancelado IS NULL AND L.cdConvenio IS NULL"
        " AND L.dsStatus <> 'Y'")
                            .arg(zv::dominio::sqlSaldoParcela(QStringLiteral("A"))));
    if (!documentos.isEmpty()) {
        QList<QVariant> valores;
        for (const QString& d : documentos)
            valores << d;
        // lista() must be called on this same c, because the placeholders it writes into the text
        // need their values in the query that will run.
        c << QStringLiteral(" AND A.dsDocumento IN (%1)").arg(c.lista(QStringLiteral("DOC"), valores));
    }
    c << QStringLiteral(" ORDER BY A.dtVencimento NULLS FIRST, A.dsLancamento, A.nrParcelas NULLS FIRST");
    c.param(QStringLiteral("CLIENTE"), cliente);
    return c;
}

// Needs at least one launch, as an empty IN list isn't valid in standard SQL; Relaodeitens1Click()
// stops before calling with none.
ConsultaPreparada consultaItensVendidos(int cliente, const QStringList& lancamentos)
{
    QList<QVariant> valores;
    for (const QString& l : lancamentos)
        valores << l;
    ConsultaPreparada c;
    // One row comes per item, so the launch's own values (vlValor, vlDesconto, vlFrete) repeat on
    // each row and must not be summed over the rows. For 2 units at 50,00 gross and 45,00 net,
    // TOTAL_ITEM_SEMDESC is 100,00 and TOTALITEM 90,00. The inner joins leave out an item whose
    // product or product group doesn't exist.
    c << QStringLiteral(
        "SELECT L.dsLancamento AS dsLancamento, L.cdPessoa AS cdCliente, L.dtEmissao AS dtEmissao, L.Dt_Efefiva_E_S AS Dt_Efefiva_E_S,"
        " L.dsCFOP AS dsCFOP, L.cdComissao AS cdComissao, L.dsCancelado AS dsCancelado, L.vlValor AS vlValor,"
        " L.vlDesconto AS vlDesconto, L.nrValorIcms AS nrValorIcms, L.cdPaciente AS cdPaciente, L.cdConvenio_H AS cdConvenio_H,"
        " L.cdMedico AS cdMedico, L.vlAcrescimo AS vlAcrescimo, L.dtMaterial AS dtMaterial, L.vlFrete AS vlFrete,"
        " L.vlIpi_Nota AS vlIpi_Nota, L.nrIcmsSub AS nrIcmsSub, '' AS dsOBS, I.cdIteLcto AS cditelcto,"
        " zv_data(L.dtCancelamento) AS dtCancelamento, L.dtDataHora AS dtDataHora, P.cdFabricante AS cdFabricante,"
        " P.nmProduto AS nmProduto, P.dsReferencia AS dsReferencia, I.nrQtd AS nrQtd, I.vlUnitario AS vlUnitario,"
        " I.nrAliquotaICMS AS nrAliquotaICMS, I.nrAliquotaIPI AS nrAliquotaIPI, I.dsCFOP AS ICFOP, I.nrLote AS nrLote,"
        " I.vlIcms_ST AS vlIcms_ST, I.dsServico AS dsServico, I.vlUnitario_Bruto AS vlUnitario_Bruto, I.cdProduto AS cdProduto,"
        " C.nmPessoa AS nmPessoa, C.cdPessoa AS cdPessoa, L.dsStatus AS dsStatus, L.dsLancamento_1 AS dsLancamento_1,"
        " 0.0 AS TOTAL_AJUSTE, COALESCE(I.nrQtd, 0) * COALESCE(I.vlUnitario_Bruto, 0) AS TOTAL_ITEM_SEMDESC,"
        " COALESCE(I.nrQtd, 0) * COALESCE(I.vlUnitario, 0) AS TOTALITEM"
        " FROM Lancto L JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.cdPessoa = L.cdPessoa AND I.dsStatus = L.dsStatus"
        " JOIN Pessoa C ON C.cdPessoa = L.cdPessoa JOIN Produto P ON P.cdProduto = I.cdProduto"
        " JOIN Grupo G ON G.cdGrupo = P.cdGrupo"
        " WHERE I.dsCancelado IS NULL AND L.cdPessoa = :CD AND ") + zv::dominio::sqlLinhaVenda();
    c << QStringLiteral(" AND L.dsLancamento IN (%1)").arg(c.lista(QStringLiteral("LANC"), valores));
    // Launch number comes first, so the items of a launch stay together and a report can group by
    // it; the item order then applies inside each launch.
    c << QStringLiteral(" ORDER BY I.dsLancamento, L.dtEmissao NULLS FIRST, zv_ordem(C.nmPessoa), C.cdPessoa, ") + zv::dominio::sqlOrdemItem(QStringLiteral("I"));
    c.param(QStringLiteral("CD"), cliente);
    return c;
}

} // namespace zv::receber
