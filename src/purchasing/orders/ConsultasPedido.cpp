/*
 * Builds the SQL that looks up, lists and prints purchase orders, and runs the small look-ups the
 * order screen needs. The functions returning a ConsultaPreparada only assemble text and
 * parameters for the caller to run, adding conditions as the filter asks. dadosCadastroPessoa,
 * notaFornecedor and procuraProduto run their query on the given connection and return an empty
 * optional when no row comes back. ordemDaColuna supplies sort texts that consultaItens checks
 * against its own list, so the two lists have to change together.
 */
#include "purchasing/orders/ConsultasPedido.h"

#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"

namespace zv::compras {

namespace {
// A period of whole days: from the first day's start to the next day after the last.
void periodo(ConsultaPreparada& c, const QDate& de, const QDate& ate)
{
    // Both callers compare DT2 with "<", so an order issued at any hour of the last day still
    // counts. For 1 to 31 March, DT1 is 1 March and DT2 is 1 April.
    c.param(QStringLiteral("DT1"), de).param(QStringLiteral("DT2"), ate.addDays(1));
}
} // namespace

// The joins are inner ones, so an order appears only when its supplier has both a Pessoa and a
// Fornecedor row.
ConsultaPreparada consultaPedidos(const FiltroPedidos& f)
{
    ConsultaPreparada c(QStringLiteral("SELECT P.nrLancto, W.nmPessoa, P.dtEmissao, P.dtChegada FROM PedidoCompra P "
                                       "JOIN Pessoa W ON W.cdPessoa = P.cdPessoa_1 JOIN Fornecedor F ON F.cdPessoa = W.cdPessoa "
                                       "WHERE P.dtEmissao >= :DT1 AND P.dtEmissao < :DT2"));
    periodo(c, f.de, f.ate);
    if (f.listar == FiltroPedidos::Abertos)
        c << QStringLiteral("AND P.dsFlag = 'N'");
    else if (f.listar == FiltroPedidos::Fechados)
        c << QStringLiteral("AND P.dsFlag = 'S'");
    if (f.pesquisa == FiltroPedidos::Lancamento) {
        // The number is compared as text to allow a prefix search: "12" finds 12, 120 and 1234. An
        // empty text leaves just "%", which matches every number in the period.
        c.param(QStringLiteral("TEXTO"), f.texto + QLatin1Char('%'));
        c << QStringLiteral("AND CAST(P.nrLancto AS VARCHAR(12)) LIKE :TEXTO ORDER BY P.nrLancto");
    } else {
        // The supplier's name begins with the typed text, case and accents ignored.
        const auto nome = zv::db::filtroTexto(QStringLiteral("W.nmPessoa"), QStringLiteral("TEXTO"), f.texto,
                                              zv::db::Busca::PadraoComecaCom);
        c.param(nome.parametro, nome.valor);
        // The supplier's code follows the name in the sort so that orders of two suppliers with
        // the same name do not mix.
        c << QStringLiteral("AND %1 ORDER BY zv_ordem(W.nmPessoa), W.cdPessoa, P.nrLancto").arg(nome.sql);
    }
    return c;
}

// Gives one row per item with the order's header columns repeated on each. The item join is an
// inner one, so an order without items gives no rows, while an item whose product is gone still
// appears with empty product columns.
ConsultaPreparada consultaImpressaoPedido(int nrLancto, bool refInterna)
{
    // A column name cannot be bound, so %1 is filled from one of two fixed texts. The alias
    // dsReferencia stays the same for both, and whoever reads the rows need not know which was
    // chosen.
    ConsultaPreparada c(QStringLiteral("SELECT P.nmPessoa, T.nmProduto, O.cdPessoa, O.nrLancto, O.cdPessoa_1, T.dsPrateleira, "
                                       "O.cdTransp, O.nrDesconto, O.dtEmissao, O.dtChegada, O.EnderecoEntrega, I.cdProduto, "
                                       "I.nrQtd AS Nrqtd, I.vlUnitario, Pe.nmPessoa AS Fab, T.dsUnidade, %1 AS dsReferencia, "
                                       "I.dsReferForn, I.nrIpi, I.nrIcms, I.nrFrete "
                                       "FROM PedidoCompra O JOIN ItePedComp I ON I.nrLancto = O.nrLancto "
                                       "LEFT JOIN Produto T ON T.cdProduto = I.cdProduto "
                                       "LEFT JOIN Pessoa P ON P.cdPessoa = O.cdPessoa "
                                       "LEFT JOIN Pessoa Pe ON Pe.cdPessoa = T.cdPessoa_1 "
                                       "WHERE O.nrLancto = :nr_Lancto ORDER BY zv_ordem(T.nmProduto), I.cdIteLcto NULLS FIRST")
                            .arg(refInterna ? QStringLiteral("T.cdCodigoDIC") : QStringLiteral("T.dsReferencia")));
    c.param(QStringLiteral("nr_Lancto"), nrLancto);
    return c;
}

// A person without an address or telephone still gives a row, with those columns null. Several
// addresses or telephones would multiply the rows, hence the LIMIT 1.
ConsultaPreparada consultaEnderecoFornecedor(int cdPessoa)
{
    ConsultaPreparada c(QStringLiteral("SELECT P.cdPessoa, P.nmPessoa, E.dsUf, E.nmLogradouro, E.dsBairro, E.dsCidade, E.dsCep, "
                                       "T.nmTelefone FROM Pessoa P LEFT JOIN Endereco E ON P.cdPessoa = E.cdPessoa "
                                       "LEFT JOIN Telefone T ON P.cdPessoa = T.cdPessoa WHERE P.cdPessoa = :cd_Pessoa LIMIT 1"));
    c.param(QStringLiteral("cd_Pessoa"), cdPessoa);
    return c;
}

std::optional<DadosCadastroPessoa> dadosCadastroPessoa(const QSqlDatabase& db, int cdPessoa, bool transportadora)
{
    // The telephone comes from a subquery rather than a join so that a person with several numbers
    // still gives one row per address, with the lowest cdTelefone deciding which number is shown.
    ConsultaPreparada c(QStringLiteral(
        "SELECT P.Ser, E.nmLogradouro, E.dsBairro, E.dsCidade, E.dsCep, E.dsUf, "
        "(SELECT T.nmTelefone FROM Telefone T WHERE T.cdPessoa = P.cdPessoa ORDER BY T.cdTelefone LIMIT 1) AS nmTelefone, "
        "J.cdPessoa AS cdJuridica, J.CGC, J.dsInscricaoEstadual, J.nmRazao, F.dsCpf, F.dsIdentidade "
        "FROM Pessoa P LEFT JOIN Endereco E ON E.cdPessoa = P.cdPessoa LEFT JOIN P_Juridica J ON J.cdPessoa = P.cdPessoa "
        "LEFT JOIN P_Fisica F ON F.cdPessoa = P.cdPessoa WHERE P.cdPessoa = :cd_Pessoa"));
    c.param(QStringLiteral("cd_Pessoa"), cdPessoa);
    auto q = c.cria(db);
    q->executa();
    if (!q->proxima())
        return std::nullopt;
    const auto v = [&](const char* coluna) { return q->valor(QString::fromLatin1(coluna)).toString().trimmed(); };
    DadosCadastroPessoa d;
    d.ser = v("Ser");
    d.endereco = v("nmLogradouro");
    d.bairro = v("dsBairro");
    d.cidade = v("dsCidade");
    d.cep = v("dsCep");
    d.uf = v("dsUf");
    d.telefone = v("nmTelefone");
    // cdJuridica is the join key, so it is null exactly when there is no P_Juridica row. Testing
    // it instead of CGC keeps a legal person with a blank CNPJ out of the natural person's branch.
    if (!q->valor(QStringLiteral("cdJuridica")).isNull()) {
        d.documento = v("CGC");
        d.inscricao = v("dsInscricaoEstadual");
        d.razao = v("nmRazao");
    } else {
        d.documento = v("dsCpf");
        d.inscricao = transportadora ? d.documento : v("dsIdentidade");
        d.razao = v("dsIdentidade");
    }
    return d;
}

// Each filter appends its own AND, so their order does not matter, but the ORDER BY has to be
// appended last.
ConsultaPreparada consultaItens(const FiltroItens& f)
{
    ConsultaPreparada c(QStringLiteral(
        "SELECT L.nrLancto AS Pedido, L.dtEmissao AS Emissao, L.dtChegada AS Chegada, P.nmPessoa AS Fornecedor, "
        "T.cdProduto AS Codigo, T.nmProduto AS Descricao, I.vlUnitario AS Preco, I.nrQtd AS Qtd_Pedida, "
        "COALESCE(I.nrQtdChegada, 0) AS Qtd_Chegada, (I.nrQtd - COALESCE(I.nrQtdChegada, 0)) AS Diferenca, I.nrIpi AS IPI, "
        "I.nrIcms AS ICMS, I.nrFrete AS Frete FROM PedidoCompra L JOIN ItePedComp I ON L.nrLancto = I.nrLancto "
        "JOIN Produto T ON T.cdProduto = I.cdProduto JOIN Pessoa P ON P.cdPessoa = L.cdPessoa_1 "
        "WHERE L.dtEmissao >= :DT1 AND L.dtEmissao < :DT2"));
    periodo(c, f.de, f.ate);
    // A blank code means no restriction. A text that is not a number converts to 0 and filters by
    // code 0 instead of being ignored; the product and order filters below work alike.
    if (!f.cdFornecedor.trimmed().isEmpty()) {
        c << QStringLiteral("AND L.cdPessoa_1 = :cd_Pessoa_1");
        c.param(QStringLiteral("cd_Pessoa_1"), f.cdFornecedor.trimmed().toLongLong());
    }
    if (!f.cdProduto.trimmed().isEmpty()) {
        c << QStringLiteral("AND T.cdProduto = :cdproduto");
        c.param(QStringLiteral("cdproduto"), f.cdProduto.trimmed().toLongLong());
    }
    // A null arrived quantity counts as 0, and the choices overlap. With 10 ordered, 0 arrived
    // falls under AChegar and NaoChegaram, 4 under AChegar and ChegaramParcialmente, 10 under
    // ChegaramTotalmente and 12 under ChegaramAMais.
    switch (f.situacao) {
    case FiltroItens::AChegar: c << QStringLiteral("AND (I.nrQtd - COALESCE(I.nrQtdChegada, 0)) > 0"); break;
    case FiltroItens::ChegaramTotalmente: c << QStringLiteral("AND (I.nrQtd - COALESCE(I.nrQtdChegada, 0)) = 0"); break;
    case FiltroItens::ChegaramParcialmente:
        c << QStringLiteral("AND (COALESCE(I.nrQtdChegada, 0) < I.nrQtd) AND (COALESCE(I.nrQtdChegada, 0) > 0)");
        break;
    case FiltroItens::NaoChegaram: c << QStringLiteral("AND COALESCE(I.nrQtdChegada, 0) = 0"); break;
    case FiltroItens::ChegaramAMais: c << QStringLiteral("AND COALESCE(I.nrQtdChegada, 0) > I.nrQtd"); break;
    case FiltroItens::TodosItens: break;
    }
    if (!f.nrLancto.trimmed().isEmpty()) {
        c << QStringLiteral("AND L.nrLancto = :nr_Lancto");
        c.param(QStringLiteral("nr_Lancto"), f.nrLancto.trimmed().toLongLong());
    }
    // Only the program's own sort texts reach the statement.
    static const QStringList ordens = {QStringLiteral("L.nrLancto"), QStringLiteral("T.cdProduto"), QStringLiteral("T.nmProduto"),
                                       QStringLiteral("I.vlUnitario"), QStringLiteral("I.nrQtd"), QStringLiteral("I.nrQtdChegada"),
                                       QStringLiteral("(I.nrQtd - COALESCE(I.nrQtdChegada, 0))"), QStringLiteral("I.nrIpi"),
                                       QStringLiteral("I.nrIcms"), QStringLiteral("I.nrFrete")};
    // The description orders by its key, as names do.
    const QString escolhida = f.ordem == QLatin1String("T.nmProduto") ? QStringLiteral("zv_ordem(T.nmProduto)") : f.ordem;
    // The check uses f.ordem as received, not the zv_ordem form. An unknown or empty sort leaves
    // only the order number and item key, which otherwise break ties: "I.vlUnitario" gives "ORDER
    // BY I.vlUnitario, L.nrLancto, I.cdIteLcto NULLS FIRST".
    c << QStringLiteral("ORDER BY ") + (ordens.contains(f.ordem) ? escolhida + QStringLiteral(", ") : QString())
             + QStringLiteral("L.nrLancto, I.cdIteLcto NULLS FIRST");
    return c;
}

ConsultaPreparada consultaDistribuicaoLivros(int nrLancto, const QList<int>& produtos, bool faltam, int grupoLivros)
{
    ConsultaPreparada c(QStringLiteral(
        "SELECT L.nrOrcamento, O.cdCliente, C.nmPessoa AS nmCliente, O.nrOrcamentoDia, O.tipoForracao, L.cdProduto, P.nmProduto, "
        "I.nrQtd AS Pedido, COALESCE(I.RECEBIDO, 0) AS Recebido, F.nmPessoa AS nmFornecedor FROM LivroPedido L "
        "JOIN Orcamento O ON O.nrOrcamento = L.nrOrcamento "
        "JOIN IteOrcamento I ON I.nrOrcamento = L.nrOrcamento AND I.cdProduto = L.cdProduto "
        "LEFT JOIN Pessoa C ON C.cdPessoa = O.cdCliente LEFT JOIN Produto P ON P.cdProduto = L.cdProduto "
        "LEFT JOIN Pessoa F ON F.cdPessoa = P.cdPessoa WHERE L.nrLancto = :pedido"));
    c.param(QStringLiteral("pedido"), nrLancto);
    // With faltam set, produtos is ignored. The group test also drops rows whose product is
    // missing, although the product is joined with a LEFT JOIN.
    if (faltam) {
        c << QStringLiteral("AND COALESCE(I.RECEBIDO, 0) < COALESCE(I.nrQtd, 0) AND P.cdGrupo = :grupo");
        c.param(QStringLiteral("grupo"), grupoLivros);
    } else {
        QList<QVariant> v;
        for (int p : produtos)
            v << p;
        // Standard SQL does not accept an empty IN list, so a code that no product is expected to
        // have takes its place and the result is empty.
        if (v.isEmpty())
            v << -1;
        const QString lista = c.lista(QStringLiteral("p"), v);
        c << QStringLiteral("AND L.cdProduto IN (") + lista + QStringLiteral(")");
    }
    c << QStringLiteral("ORDER BY zv_ordem(C.nmPessoa), O.cdCliente NULLS FIRST, L.nrOrcamento, COALESCE(I.RECEBIDO, 0) DESC, L.cdProduto");
    return c;
}

namespace {
// condicao goes into the statement as text, so callers pass a fixed condition that contains :valor
// and give the value separately. The positions read below follow the order of the SELECT columns.
std::optional<ProdutoPedido> produto(const QSqlDatabase& db, const QString& condicao, const QVariant& valor)
{
    // Comparing null with <> is not true in SQL, so without COALESCE a product with no item type
    // or no matching tax row would be dropped. If several products match, the lowest code wins.
    zv::db::Consulta q(db, QStringLiteral("SELECT P.cdProduto, P.nmProduto, P.dsUnidade, P.dsReferencia, P.cdCodigoDIC, "
                                          "COALESCE(P.vlCompra, 0), COALESCE(P.vlPreco, 0), COALESCE(P.nrQtdReal, 0), "
                                          "COALESCE(P.nrQtdMinima, 0), COALESCE(P.nrQtdMaxima, 0), COALESCE(P.nrIpi, 0), F.nmPessoa "
                                          "FROM Produto P LEFT JOIN Aliquotas A ON A.dsCodTributacao = P.dsCodTributacao "
                                          "LEFT JOIN Pessoa F ON F.cdPessoa = P.cdPessoa "
                                          "WHERE COALESCE(P.dsTIPO_ITEM, '') <> '09' AND COALESCE(A.dsFlag, '') <> 'S' "
                                          "AND P.dsAtivo = 'S' AND ") + condicao + QStringLiteral(" ORDER BY P.cdProduto LIMIT 1"));
    q.param(QStringLiteral("valor"), valor);
    q.executa();
    if (!q.proxima())
        return std::nullopt;
    ProdutoPedido p;
    p.cdProduto = q.valor(0).toInt();
    p.nmProduto = q.valor(1).toString();
    p.dsUnidade = q.valor(2).toString();
    p.dsReferencia = q.valor(3).toString();
    p.cdCodigoDIC = q.valor(4).toString();
    p.vlCompra = q.valor(5).toDouble();
    p.vlPreco = q.valor(6).toDouble();
    p.nrQtdReal = q.valor(7).toDouble();
    p.nrQtdMinima = q.valor(8).toDouble();
    p.nrQtdMaxima = q.valor(9).toDouble();
    p.nrIpi = q.valor(10).toDouble();
    p.fornecedor = q.valor(11).toString();
    return p;
}
} // namespace

std::optional<ProdutoPedido> procuraProduto(const QSqlDatabase& db, const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The length after trimming alone decides the search: "000123" looks for code 123, "1234567"
    // for an internal reference, and "A12" returns none without a query. A code of seven or more
    // digits is therefore not found here.
    if (t.size() <= 6) {
        bool ok = false;
        const int codigo = t.toInt(&ok);
        if (!ok)
            return std::nullopt;
        return produto(db, QStringLiteral("P.cdProduto = :valor"), codigo);
    }
    return produto(db, QStringLiteral("P.cdCodigoDIC = :valor"), t);
}

std::optional<QString> notaFornecedor(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT dsMemo FROM Pessoa WHERE cdPessoa = :CODIGO"));
    q.executa({{"CODIGO", cdPessoa}});
    if (!q.proxima())
        return std::nullopt;
    // A person whose note is null gives an empty text, which differs from the empty optional
    // returned for an unknown person.
    return q.valor(0).toString();
}

// The names are the column aliases of consultaItens and must match exactly, case included.
// Emissao, Chegada and Fornecedor are not in the map, so choosing them gives an empty sort and the
// list falls back to the order number.
QString ordemDaColuna(const QString& coluna)
{
    static const QList<QPair<QString, QString>> mapa = {
        {QStringLiteral("Pedido"), QStringLiteral("L.nrLancto")},      {QStringLiteral("Codigo"), QStringLiteral("T.cdProduto")},
        {QStringLiteral("Descricao"), QStringLiteral("T.nmProduto")},  {QStringLiteral("Preco"), QStringLiteral("I.vlUnitario")},
        {QStringLiteral("Qtd_Pedida"), QStringLiteral("I.nrQtd")},     {QStringLiteral("Qtd_Chegada"), QStringLiteral("I.nrQtdChegada")},
        {QStringLiteral("Diferenca"), QStringLiteral("(I.nrQtd - COALESCE(I.nrQtdChegada, 0))")},
        {QStringLiteral("IPI"), QStringLiteral("I.nrIpi")},            {QStringLiteral("ICMS"), QStringLiteral("I.nrIcms")},
        {QStringLiteral("Frete"), QStringLiteral("I.nrFrete")},
    };
    for (const auto& [c, o] : mapa)
        if (c == coluna)
            return o;
    return {};
}

} // namespace zv::compras
