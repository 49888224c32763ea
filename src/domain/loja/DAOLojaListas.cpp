// Look-up lists and single-value look-ups of the store-settings classes.
#include "domain/loja/DAOLojaConsultas.h"
#include "frame/util/FuncoesTexto.h"

#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"

namespace {

// Opens the query and reads all its rows. Both field names must match the columns of the SELECT,
// so an alias changed there must change in the call too. A null code becomes 0.
QList<TCodigoNome> codigosENomes(const ConsultaPreparada& c, const char* campoCodigo, const char* campoNome)
{
    auto q = c.abre();
    QList<TCodigoNome> lista;
    while (q->proxima())
        lista.append({q->valor(QLatin1String(campoCodigo)).toInt(), texto(q->valor(QLatin1String(campoNome)))});
    return lista;
}

// The query must already stand on a row, so callers run proxima() first. Both SELECTs that feed it
// have to name their columns codigo and nome.
TDadosFornecedor dadosFornecedorDe(const zv::db::Consulta& q)
{
    return {q.valor(QStringLiteral("codigo")).toInt(), texto(q.valor(QStringLiteral("nome"))),
            texto(q.valor(QStringLiteral("dsFormaPagamento"))), texto(q.valor(QStringLiteral("TipoFreteFornecedor")))};
}

} // namespace

// People with a null name are dropped too, because comparing null with '' is not true.
QList<TCodigoNome> TDAOLojaConsultas::getClientes(bool apenasAtivos)
{
    // Blanks at the end of a text do not count, as in the server's padded comparison: a name of
    // blanks is no name, a post "VENDEDOR " is the salespeople's.
    ConsultaPreparada c(QStringLiteral(
        "SELECT P.cdPessoa AS codigo, P.nmPessoa AS nome FROM Pessoa P "
        "INNER JOIN Cliente C ON P.cdPessoa = C.cdPessoa WHERE RTRIM(P.nmPessoa) <> ''"));
    if (apenasAtivos)
        c << QStringLiteral("AND P.dsAtivo = 'S'");
    c << QStringLiteral("ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
    return codigosENomes(c, "codigo", "nome");
}

QList<TCodigoNome> TDAOLojaConsultas::getFabricantes(bool apenasAtivos)
{
    // A manufacturer is a person of Ser 'F' whose Fornecedor row has dsFlag 'S'; without that row
    // the person is left out.
    ConsultaPreparada c(QStringLiteral(
        "SELECT P.cdPessoa AS codigo, P.nmPessoa AS nome FROM Pessoa P "
        "INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa WHERE P.Ser = 'F' AND F.dsFlag = 'S'"));
    if (apenasAtivos)
        c << QStringLiteral("AND P.dsAtivo = 'S'");
    c << QStringLiteral("ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
    return codigosENomes(c, "codigo", "nome");
}

QList<TDadosFornecedor> TDAOLojaConsultas::getFornecedores(bool apenasAtivos, bool inserir_credores)
{
    // The left join keeps people without a Fornecedor row, with null payment and freight.
    // getFornecedor uses an inner join, so someone listed here may not be found there.
    ConsultaPreparada c(QStringLiteral(
        "SELECT P.cdPessoa AS codigo, P.nmPessoa AS nome, F.dsFormaPagamento, F.TipoFreteFornecedor FROM Pessoa P "
        "LEFT JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa LEFT JOIN Diversos D ON D.cdPessoa = P.cdPessoa"));
    // Both choices open the WHERE, so the active filter can start with AND.
    c << (inserir_credores ? QStringLiteral("WHERE P.Ser IN ('F', 'D')") : QStringLiteral("WHERE P.Ser = 'F'"));
    if (apenasAtivos)
        c << QStringLiteral("AND P.dsAtivo = 'S'");
    c << QStringLiteral("ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
    auto q = c.abre();
    QList<TDadosFornecedor> lista;
    while (q->proxima())
        lista.append(dadosFornecedorDe(*q));
    return lista;
}

QList<TCodigoNome> TDAOLojaConsultas::getFuncionarios(bool apenasVendedores)
{
    ConsultaPreparada c(QStringLiteral(
        "SELECT F.cdPessoa, F.nmFuncionario FROM Funcionario F INNER JOIN Pessoa P ON F.cdPessoa = P.cdPessoa"));
    // This join has to come before the WHERE added below. The full list goes without it, so an
    // employee with no Cargo row still shows there. The post is folded before the comparison,
    // hence the lower-case words.
    if (apenasVendedores)
        c << QStringLiteral("INNER JOIN Cargo C ON C.cdCargo = F.cdCargo AND zv_fold(RTRIM(C.nmCargo)) IN ('vendedor', 'caixa')");
    c << QStringLiteral("WHERE P.dsAtivo = 'S' ORDER BY zv_ordem(F.nmFuncionario), F.cdPessoa");
    return codigosENomes(c, "cdPessoa", "nmFuncionario");
}

QList<TCodigoNome> TDAOLojaConsultas::getGrupos()
{
    return codigosENomes(ConsultaPreparada(QStringLiteral(
                             "SELECT cdGrupo AS codigo, nmGrupo AS nome FROM Grupo ORDER BY zv_ordem(nmGrupo), cdGrupo")),
                         "codigo", "nome");
}

QList<TCodigoNome> TDAOLojaConsultas::getSubgrupos(int codigoGrupo)
{
    ConsultaPreparada c(QStringLiteral("SELECT cdSubGrupo AS codigo, nmSubGrupo AS nome FROM SubGrupo"));
    // Group 0 is searched as a group here and a negative code means all, while in getProdutos 0
    // already means all.
    if (codigoGrupo >= 0)
        c << QStringLiteral("WHERE cdGrupo = :codigoGrupo");
    c << QStringLiteral("ORDER BY zv_ordem(nmSubGrupo), cdSubGrupo");
    // Bound even when the clause is absent, so abre() has to accept a name the text does not use.
    c.param(QStringLiteral("codigoGrupo"), codigoGrupo);
    return codigosENomes(c, "codigo", "nome");
}

QStringList TDAOLojaConsultas::getPrateleiras()
{
    // Shelves made of blanks only count as empty, as the server's padded comparison took them.
    auto q = ConsultaPreparada(QStringLiteral("SELECT dsPrateleira FROM Produto "
                                              "WHERE TRIM(dsPrateleira) <> '' GROUP BY dsPrateleira ORDER BY zv_ordem(dsPrateleira)"))
                 .abre();
    // GROUP BY has already reduced the products to one row per shelf, so the list needs no check
    // for repeats.
    QStringList lista;
    while (q->proxima())
        lista << texto(q->valor(0));
    return lista;
}

QList<TCodigoNome> TDAOLojaConsultas::getProdutos(int codigoGrupo, int codigoSubGrupo, int codigoFornecedor,
                                         bool apenasProdutosAtivos, bool apenasProdutosComLotes)
{
    // Both texts end inside a WHERE, so the filters below can all begin with AND. With
    // apenasProdutosComLotes a product also needs a lot with quantity above zero.
    ConsultaPreparada c(apenasProdutosComLotes
                            ? QStringLiteral("SELECT P.cdProduto AS codigo, P.nmProduto AS descricao FROM Produto P "
                                             "INNER JOIN IteLote L ON P.cdProduto = L.cdProduto "
                                             "WHERE P.dsTipo_Item = '00' AND L.nrQtd > 0")
                            : QStringLiteral("SELECT P.cdProduto AS codigo, P.nmProduto AS descricao FROM Produto P "
                                             "WHERE P.dsTipo_Item = '00'"));
    if (codigoGrupo > 0)
        c << QStringLiteral("AND P.cdGrupo = :codigoGrupo");
    if (codigoSubGrupo > 0)
        c << QStringLiteral("AND P.cdSubGrupo = :codigoSubgrupo");
    if (codigoFornecedor > 0)
        c << QStringLiteral("AND P.cdPessoa = :codigoFornecedor");
    if (apenasProdutosAtivos)
        c << QStringLiteral("AND P.dsAtivo = 'S'");
    c << QStringLiteral("ORDER BY zv_ordem(P.nmProduto), P.cdProduto");
    // The three codes are bound whatever filters were added, as in getSubgrupos. Their spelling
    // must stay the same as in the clauses.
    c.param(QStringLiteral("codigoGrupo"), codigoGrupo)
        .param(QStringLiteral("codigoSubgrupo"), codigoSubGrupo)
        .param(QStringLiteral("codigoFornecedor"), codigoFornecedor);
    return codigosENomes(c, "codigo", "descricao");
}

QList<TCodigoNome> TDAOLojaConsultas::getProdutosPrevenda()
{
    // A product on five IteOrcamento lines is still listed once, because GROUP BY folds the joined
    // rows.
    return codigosENomes(ConsultaPreparada(QStringLiteral(
                             "SELECT P.cdProduto AS codigo, P.nmProduto AS descricao FROM Produto P "
                             "INNER JOIN IteOrcamento I ON P.cdProduto = I.cdProduto "
                             "GROUP BY P.cdProduto, P.nmProduto ORDER BY zv_ordem(P.nmProduto), P.cdProduto")),
                         "codigo", "descricao");
}

QList<TCodigoNome> TDAOLojaConsultas::getTransportadores(bool apenasAtivos)
{
    ConsultaPreparada c(QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P INNER JOIN Transportadora T ON T.cdPessoa = P.cdPessoa"));
    // The base text has no WHERE, so this filter brings its own; a further one would have to start
    // with AND.
    if (apenasAtivos)
        c << QStringLiteral("WHERE P.dsAtivo = 'S'");
    c << QStringLiteral("ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
    return codigosENomes(c, "cdPessoa", "nmPessoa");
}

// A missing carrier is an error here and throws zv::Erro, whereas getFornecedor returns nullopt.
// Inactive carriers are found as well, since dsAtivo is not tested.
TCodigoNome TDAOLojaConsultas::getTransportador(int codigo)
{
    zv::db::Consulta q(conexao(), QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P "
                                                 "INNER JOIN Transportadora T ON T.cdPessoa = P.cdPessoa WHERE P.cdPessoa = :CODIGO"));
    q.executa({{"CODIGO", codigo}});
    if (!q.proxima())
        throw zv::Erro(QStringLiteral("Transportador não encontrado."));
    return {q.valor(0).toInt(), texto(q.valor(1))};
}

// Text that is empty, not a number or too large for an int gives nullopt without a query: " 15 "
// is looked up as 15, "15a" is not. The person also needs Ser 'F' and a Fornecedor row.
std::optional<TDadosFornecedor> TDAOLojaConsultas::getFornecedor(const QString& cod)
{
    if (cod.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int codigo = cod.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt; // no person has a code that is not a number
    zv::db::Consulta q(conexao(), QStringLiteral(
        "SELECT P.cdPessoa AS codigo, P.nmPessoa AS nome, F.dsFormaPagamento, F.TipoFreteFornecedor FROM Pessoa P "
        "INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa WHERE P.Ser = 'F' AND P.cdPessoa = :cdPessoa"));
    q.executa({{"cdPessoa", codigo}});
    if (!q.proxima())
        return std::nullopt;
    return dadosFornecedorDe(q);
}

// An unknown code and a null name end alike: escalar gives null when no row matches, which
// existeOS also depends on.
QString TDAOLojaConsultas::getNomePessoa(int codigo)
{
    return texto(zv::db::escalar(conexao(), QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :codigo"),
                                 {{"codigo", codigo}}));
}

QString TDAOLojaConsultas::getSerPessoa(int cdPessoa)
{
    return texto(zv::db::escalar(conexao(), QStringLiteral("SELECT Ser FROM Pessoa WHERE cdPessoa = :cdPessoa"),
                                 {{"cdPessoa", cdPessoa}}));
}

// The SELECT yields the constant 1, so null can only mean that no row matched. A null nrObjeto
// fails the test just as zero does.
bool TDAOLojaConsultas::existeOS(int codigoCliente)
{
    return !zv::db::escalar(conexao(),
                            QStringLiteral("SELECT 1 FROM Orcamento WHERE cdCliente = :codigoCliente AND nrObjeto > 0 "
                                           "LIMIT 1"),
                            {{"codigoCliente", codigoCliente}})
                .isNull();
}

// Only an exact 'S' counts as closed; null, other text or an unknown number gives false.
bool TDAOLojaConsultas::getOsFechada(int numero)
{
    return texto(zv::db::escalar(conexao(),
                                 QStringLiteral("SELECT dsImpresso FROM Orcamento WHERE nrOrcamento = :numero"),
                                 {{"numero", numero}}))
        == QLatin1String("S");
}

// Number and person alone do not decide: launches of a status other than 'C' that share them are
// left out.
QString TDAOLojaConsultas::getChaveAcessoNotaEntrada(const QString& lancto, int cdPessoa)
{
    return texto(zv::db::escalar(conexao(),
                                 QStringLiteral("SELECT nrChvAcesso FROM Lancto WHERE dsLancamento = :dsLancamento "
                                                "AND cdPessoa = :cdPessoa AND dsStatus = 'C'"),
                                 {{"dsLancamento", lancto}, {"cdPessoa", cdPessoa}}));
}

// The searched column is itself selected, so a matching row cannot give null.
bool TDAOLojaConsultas::codigoMunicipioValido(const QString& codigoMunicipio)
{
    return !zv::db::escalar(conexao(),
                            QStringLiteral("SELECT cdMunicipio FROM Municipio WHERE cdMunicipio = :CodigoMunicipio"),
                            {{"CodigoMunicipio", codigoMunicipio}})
                .isNull();
}

// The default is to alter stock: an unknown CFOP and a null flag both give true, and a flag of 0
// gives false.
bool TDAOLojaConsultas::getAlterarEstoque(const QString& CFOP)
{
    zv::db::Consulta q(conexao(), QStringLiteral(
        "SELECT COALESCE(FL_AlterarEstoque, 1) AS FLAG FROM CFOP WHERE cdCFOP = :CFOP_ITEM"));
    q.executa({{"CFOP_ITEM", CFOP}});
    return q.proxima() ? q.valor(0).toInt() != 0 : true;
}

// The default is the opposite of getAlterarEstoque: an unknown product, a null flag or a code that
// is not a number gives false. toLongLong accepts codes beyond the int range.
bool TDAOLojaConsultas::isProdutoQueZeraIcmsCredito(const QString& codigoProduto)
{
    bool ok = false;
    const qlonglong codigo = codigoProduto.trimmed().toLongLong(&ok);
    if (!ok)
        return false; // no product has a code that is not a number
    const QVariant v = zv::db::escalar(
        conexao(), QStringLiteral("SELECT NaoCreditarIcmsCompra FROM Produto WHERE cdProduto = :codigoProduto"),
        {{"codigoProduto", codigo}});
    return !v.isNull() && v.toInt() != 0;
}

// Gives the next number, not the highest: 42 when 41 is stored, and 0 + 1 = 1 on an empty table.
// Nothing is reserved, so two calls with no insert between them return the same number.
int TDAOLojaConsultas::getMaxSequencialLivros()
{
    return zv::db::escalar(conexao(), QStringLiteral("SELECT COALESCE(MAX(nrOrcamentoDia), 0) + 1 FROM Orcamento"))
        .toInt();
}
