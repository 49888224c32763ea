/*
 * Holds the statements, checks and texts of two absence reports: products without movement and
 * customers without purchases in a period. Both work by exclusion: a subquery collects whatever
 * did move in the period, and NOT IN keeps the rest. The date of the last movement is looked up
 * apart from the period. The product report is returned as a statement for the caller to run,
 * while the customer report is run here, because each line also needs the phones and address from
 * further queries.
 */
#include "reports/sales/acompanhamento/NaoVendidos.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"

namespace zv::relvendas {

namespace {

// A sale launch as the absence reports count it: no launch it replaces or came from, not cancelled.
const QString VendaValida = QStringLiteral("L.dsLancamento_1 IS NULL AND (L.dsCancelado IS NULL OR L.dsCancelado <> 'S')");
// An item is tied to its launch by number, person and status together; joining on the number alone
// could pair it with other launches. The text begins at FROM and fixes the aliases L and I, which
// the conditions appended after it rely on.
const QString ItensDoLancamento = QStringLiteral(
    "FROM Lancto L JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.cdPessoa = L.cdPessoa AND I.dsStatus = L.dsStatus");

// For printed text only. The statements receive their dates as bound QDate values, not in this
// form.
QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

// Each statement returns the name first and the code second, the order in which
// TFrmFiltroAbstencao::preparaNome reads them.
ConsultaPreparada consultaNomesNaoVendidos(FiltroNaoVendidos::Tipo tipo)
{
    switch (tipo) {
    case FiltroNaoVendidos::Grupo:
        return ConsultaPreparada(QStringLiteral("SELECT nmGrupo, cdGrupo FROM Grupo ORDER BY zv_ordem(nmGrupo), cdGrupo"));
    // Manufacturers and suppliers come from the same tables and differ only in Fornecedor.dsFlag:
    // 'S' here, null in the next case. A row with any other flag appears in neither list.
    case FiltroNaoVendidos::Fabricante:
        return ConsultaPreparada(QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa "
                                                "WHERE P.Ser = 'F' AND F.dsFlag = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
    case FiltroNaoVendidos::Fornecedor:
        return ConsultaPreparada(QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa "
                                                "WHERE P.Ser = 'F' AND F.dsFlag IS NULL ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
    // An empty statement, not meant to be run; the form passes a null pointer to preparaNome for
    // this kind.
    default:
        return {};
    }
}

// Returns the message to show, or an empty string when the filter can be used. A code is enough
// for any kind, and the kind without names needs none.
QString validaNaoVendidos(const FiltroNaoVendidos& f)
{
    if (f.codigo)
        return {};
    switch (f.tipo) {
    case FiltroNaoVendidos::Grupo: return QStringLiteral("Selecione um Grupo!");
    case FiltroNaoVendidos::Fabricante: return QStringLiteral("Selecione um Fabricante!");
    case FiltroNaoVendidos::Fornecedor: return QStringLiteral("Selecione um Fornecedor!");
    default: return {};
    }
}

// Assembles the text in a fixed order: columns, the exclusion subquery with its condition chosen
// by opcao, then the optional product filters. If nothing moved in the period the subquery is
// empty, and each product that passes the other filters is listed.
ConsultaPreparada consultaNaoVendidos(const FiltroNaoVendidos& f)
{
    ConsultaPreparada c;
    // dtUltVenda and dtUltCompra are computed for each product and are not limited to the period,
    // so they may fall before or after it. MAX over no rows gives null, which marks a product that
    // has no such launch.
    c << QStringLiteral("SELECT P.nmProduto, P.cdProduto, P.cdFabricante, P.dsReferencia, P.dsUnidade, P.cdPessoa_1, P.cdPessoa, P.cdGrupo,")
      << QStringLiteral(" P.nrqtdreal, P.nrCustoAquisicao, P.vlCompra, P.vlPreco, P.dtCompra,")
      << QStringLiteral(" (SELECT MAX(L.dtEmissao) ") + ItensDoLancamento
      << QStringLiteral("   WHERE I.cdProduto = P.cdProduto AND ") + VendaValida + QStringLiteral(" AND ") + zv::dominio::sqlLinhaVenda()
             + QStringLiteral(") AS dtUltVenda,")
      << QStringLiteral(" (SELECT MAX(L.dtEmissao) ") + ItensDoLancamento
      << QStringLiteral("   WHERE I.cdProduto = P.cdProduto AND L.dsCancelado IS NULL AND I.dsCancelado IS NULL")
      << QStringLiteral("   AND L.dsStatus IN ('C', 'D')) AS dtUltCompra")
      << QStringLiteral("FROM Produto P, Aliquotas A")
      // An item line without a product would make NOT IN answer nothing at all: it is left out.
      << QStringLiteral("WHERE P.cdProduto NOT IN (SELECT DISTINCT I.cdProduto ") + ItensDoLancamento
      << QStringLiteral("  WHERE L.dtEmissao BETWEEN :DTE1 AND :DTE2 AND I.cdProduto IS NOT NULL AND");
    // Decides what counts as movement. The bracket of the NOT IN subquery is still open at this
    // point, so each case must close it; a new option that forgot to would break the whole
    // statement.
    switch (f.opcao) {
    case FiltroNaoVendidos::NaoVendidos:
        c << QStringLiteral("  ") + VendaValida + QStringLiteral(" AND ") + zv::dominio::sqlLinhaVenda(QStringLiteral("I")) + QStringLiteral(")");
        break;
    case FiltroNaoVendidos::NaoVendidosOuTransferidos:
        // The statuses are written out here instead of coming from sqlLinhaVenda, so a change made
        // there does not reach this option.
        c << QStringLiteral("  ") + VendaValida + QStringLiteral(" AND I.dsStatus IN ('E', 'X', 'F', 'L'))");
        break;
    case FiltroNaoVendidos::NaoComprados:
        // For purchases both the launch and the item must have a null dsCancelado, the same test
        // dtUltCompra uses above.
        c << QStringLiteral("  I.dsStatus IN ('C', 'D') AND L.dsCancelado IS NULL AND I.dsCancelado IS NULL)");
        break;
    }
    // Completes the join with Aliquotas, listed in FROM without a condition. Without this line
    // each product would be paired with each row of that table. A product whose code has no match
    // there is not listed.
    c << QStringLiteral(" AND P.dsCodTributacao = A.dsCodTributacao");
    // The code is compared with the column that fits the kind. A filter with a code must also have
    // a kind: otherwise PARAMETRO would be bound without appearing in the text, which the form
    // avoids by leaving the code unset.
    if (f.codigo) {
        switch (f.tipo) {
        case FiltroNaoVendidos::Grupo: c << QStringLiteral(" AND P.cdGrupo = :PARAMETRO"); break;
        case FiltroNaoVendidos::Fabricante: c << QStringLiteral(" AND P.cdPessoa_1 = :PARAMETRO"); break;
        case FiltroNaoVendidos::Fornecedor: c << QStringLiteral(" AND P.cdPessoa = :PARAMETRO"); break;
        default: break;
        }
        c.param(QStringLiteral("PARAMETRO"), *f.codigo);
    }
    // The null test is needed because a null flag compared with 'S' is neither true nor false, and
    // the product would be dropped.
    if (f.semServicos)
        c << QStringLiteral(" AND (A.dsFlag IS NULL OR A.dsFlag <> 'S')");
    if (f.somenteAtivos)
        c << QStringLiteral(" AND P.dsAtivo = 'S'");
    // Keeps quantities above zero, so negative and null quantities are left out along with zero.
    if (f.semEstoqueZero)
        c << QStringLiteral(" AND P.nrqtdreal > 0");
    c << QStringLiteral("ORDER BY zv_ordem(P.nmProduto), P.cdProduto");
    // BETWEEN includes both ends, so a launch dated on the first or the last day counts as
    // movement.
    c.param(QStringLiteral("DTE1"), f.inicio).param(QStringLiteral("DTE2"), f.fim);
    return c;
}

QString tituloNaoVendidos(FiltroNaoVendidos::Opcao opcao)
{
    switch (opcao) {
    case FiltroNaoVendidos::NaoVendidosOuTransferidos: return QStringLiteral("Relatório de itens não vendidos ou transferidos");
    case FiltroNaoVendidos::NaoComprados: return QStringLiteral("Relatório de itens não comprados");
    default: return QStringLiteral("Relatório de itens não vendidos");
    }
}

ConsultaPreparada consultaNomesNaoCompraram(FiltroNaoCompraram::Tipo tipo)
{
    switch (tipo) {
    case FiltroNaoCompraram::TipoCliente:
        return ConsultaPreparada(QStringLiteral("SELECT nmTipo, cdCodigo FROM TpCliente ORDER BY zv_ordem(nmTipo), cdCodigo"));
    case FiltroNaoCompraram::Regiao:
        return ConsultaPreparada(QStringLiteral("SELECT dsRegiao, cdRegiao FROM Regiao ORDER BY zv_ordem(dsRegiao), cdRegiao"));
    case FiltroNaoCompraram::Vendedor:
        // The role's name is compared after zv_fold, so the constant has to be written in the form
        // that function returns.
        return ConsultaPreparada(QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P JOIN Funcionario F ON F.cdPessoa = P.cdPessoa "
                                                "JOIN Cargo C ON C.cdCargo = F.cdCargo WHERE zv_fold(C.nmCargo) = 'vendedor' AND P.Ser = 'U' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
    default:
        return {};
    }
}

QString validaNaoCompraram(const FiltroNaoCompraram& f)
{
    return f.tipo != FiltroNaoCompraram::Nenhum && !f.codigo ? QStringLiteral("Selecione um Tipo de Cliente!") : QString();
}

// Runs the main statement and then, for each customer found, one query for the phones and one for
// the address, returning finished rows. Customers who never bought are included, with a null date
// and launch number.
zv::rel::Dados linhasNaoCompraram(const QSqlDatabase& db, const FiltroNaoCompraram& f)
{
    // The latest live sale at any date (the latest launch number on a day with several).
    const QString ultima = QStringLiteral("FROM Lancto U WHERE U.cdPessoa = P.cdPessoa AND U.dsCancelado IS NULL AND ")
                           + zv::dominio::sqlLinhaVenda(QStringLiteral("U"))
                           + QStringLiteral(" ORDER BY U.dtEmissao DESC NULLS LAST, U.dsLancamento DESC LIMIT 1");
    ConsultaPreparada c;
    // The same "ultima" text is used three times, so the date, number and value come from one
    // launch; the launch number in its ordering settles days with several. The inner joins require
    // a customer record with a known type, so a person without either is not listed.
    c << QStringLiteral("SELECT * FROM (SELECT DISTINCT P.nmPessoa, P.cdPessoa, C.cdCodigo,")
      << QStringLiteral(" (SELECT U.dtEmissao ") + ultima + QStringLiteral(") AS dtUltCompra,")
      << QStringLiteral(" (SELECT U.dsLancamento ") + ultima + QStringLiteral(") AS dsLancamento,")
      << QStringLiteral(" (SELECT U.vlValor ") + ultima + QStringLiteral(") AS vlValor")
      << QStringLiteral("FROM Pessoa P JOIN Cliente C ON C.cdPessoa = P.cdPessoa JOIN TpCliente T ON T.cdCodigo = C.cdCodigo")
      << QStringLiteral("WHERE P.cdPessoa NOT IN (SELECT L.cdPessoa FROM Lancto L WHERE ") + zv::dominio::sqlLinhaVenda()
      << QStringLiteral("  AND L.dsCancelado IS NULL AND L.dtEmissao BETWEEN :DTE1 AND :DTE2 AND L.cdPessoa IS NOT NULL)");
    // The parameter is named in the text only by the three kinds below, so a code must come with
    // one of them.
    if (f.codigo) {
        switch (f.tipo) {
        case FiltroNaoCompraram::TipoCliente: c << QStringLiteral("AND C.cdCodigo = :CODIGO"); break;
        case FiltroNaoCompraram::Regiao: c << QStringLiteral("AND C.cdRegiao = :CODIGO"); break;
        case FiltroNaoCompraram::Vendedor: c << QStringLiteral("AND C.cdPessoa_1 = :CODIGO"); break;
        default: break;
        }
        c.param(QStringLiteral("CODIGO"), *f.codigo);
    }
    if (f.somenteAtivos)
        c << QStringLiteral("AND P.dsAtivo = 'S'");
    if (f.pessoa == 1)
        c << QStringLiteral("AND P.Existir = 'F'");
    else if (f.pessoa == 2)
        c << QStringLiteral("AND P.Existir = 'J'");
    // The ordering stands outside the inner SELECT DISTINCT because databases such as PostgreSQL
    // refuse, next to DISTINCT, a sort expression that is not among the selected columns.
    c << QStringLiteral(") X ORDER BY zv_ordem(X.nmPessoa), X.cdPessoa");
    c.param(QStringLiteral("DTE1"), f.inicio).param(QStringLiteral("DTE2"), f.fim);
    auto q = c.cria(db);
    q->executa();

    // The names give the column order that acrescenta has to follow below: a value added or moved
    // in one place must be added or moved in the other.
    zv::rel::Dados r({QStringLiteral("nmPessoa"), QStringLiteral("cdPessoa"), QStringLiteral("cdCodigo"), QStringLiteral("dtUltCompra"),
                      QStringLiteral("dsLancamento"), QStringLiteral("vlValor"), QStringLiteral("Telefones"), QStringLiteral("Endereco")});
    // Both queries are created once, before the loop, and run again for each customer with a new
    // CODIGO.
    zv::db::Consulta fones(db, QStringLiteral("SELECT nmTelefone FROM Telefone WHERE cdPessoa = :CODIGO ORDER BY cdTelefone"));
    zv::db::Consulta endereco(db, QStringLiteral("SELECT nmLogradouro, dsBairro, dsCep, dsCidade, dsUf FROM Endereco WHERE cdPessoa = :CODIGO"));
    while (q->proxima()) {
        const QVariant codigo = q->valor(QStringLiteral("cdPessoa"));
        QStringList telefones;
        fones.param(QStringLiteral("CODIGO"), codigo);
        fones.executa();
        while (fones.proxima())
            telefones << fones.valor(0).toString();
        // Five empty parts are set first, one for each column of the address query, so the joined
        // text has its four separators even when no address is found. Only the first row returned
        // is used.
        QStringList partes{QString(), QString(), QString(), QString(), QString()};
        endereco.param(QStringLiteral("CODIGO"), codigo);
        endereco.executa();
        if (endereco.proxima())
            for (int i = 0; i < 5; ++i)
                partes[i] = endereco.valor(i).toString();
        // A customer without a sale has a null value here; it becomes a zero amount, so the column
        // holds a Currency in each row.
        const QVariant valor = q->valor(QStringLiteral("vlValor"));
        // Phones are joined into one text, so two of them print as "1234-5678 * 8765-4321"; a
        // customer without phones gets an empty text.
        r.acrescenta({q->valor(QStringLiteral("nmPessoa")), codigo, q->valor(QStringLiteral("cdCodigo")), q->valor(QStringLiteral("dtUltCompra")),
                      q->valor(QStringLiteral("dsLancamento")), QVariant::fromValue(valor.isNull() ? zv::Currency() : zv::Currency::deVariant(valor)),
                      telefones.join(QStringLiteral(" * ")), partes.join(QStringLiteral("- "))});
    }
    return r;
}

// Builds the heading from the kind, the name in capitals, the period and the kind of person. For
// the region "Norte" and natural persons it starts with "Região: NORTE", goes on with the period
// and ends in " - Pessoa Física". Without a kind the name is ignored and the period comes first.
QString linhaFiltroNaoCompraram(const FiltroNaoCompraram& f, const QString& nome)
{
    const QString periodo = QStringLiteral("Período de abstenção: ") + data(f.inicio) + QStringLiteral(" a ") + data(f.fim);
    QString r;
    switch (f.tipo) {
    case FiltroNaoCompraram::TipoCliente: r = QStringLiteral("Tipo de Cliente: ") + nome.toUpper() + QStringLiteral("  ") + periodo; break;
    case FiltroNaoCompraram::Regiao: r = QStringLiteral("Região: ") + nome.toUpper() + QStringLiteral("  ") + periodo; break;
    case FiltroNaoCompraram::Vendedor: r = QStringLiteral("Vendedor: ") + nome.toUpper() + QStringLiteral("  ") + periodo; break;
    default: r = periodo;
    }
    if (f.pessoa == 1)
        r += QStringLiteral(" - Pessoa Física");
    else if (f.pessoa == 2)
        r += QStringLiteral(" - Pessoa Jurídica");
    return r;
}

} // namespace zv::relvendas
