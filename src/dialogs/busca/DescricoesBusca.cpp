/*
 * Describes each registry search dialog as data: its name, its options, the pieces of its
 * statement and what a pick or Esc does to the caller's result. Each public function builds a
 * ConsultaRegistro, either through a shared builder (`pessoasDoPapel`, `tresModos`) or by hand,
 * and hands it to `descricao`, which adds the two callbacks. No query is run while describing;
 * records are loaded later, when `escolhe` is called with a code. The callbacks write through a
 * reference to the caller's optional, which therefore has to outlive the description and the
 * dialog that uses it.
 */
#include "dialogs/busca/DescricoesBusca.h"

#include "domain/classificacao/NEGGrupo.h"
#include "domain/classificacao/NEGSubGrupo.h"
#include "domain/pessoas/NEGCliente.h"
#include "domain/pessoas/NEGConvenio.h"
#include "domain/pessoas/NEGFornecedor.h"
#include "domain/pessoas/NEGMedico.h"
#include "domain/pessoas/NEGRegiao.h"
#include "domain/pessoas/NEGTipoCliente.h"
#include "domain/pessoas/NegCentroCusto.h"

namespace DescricoesBusca {

namespace {

using F = ConsultaRegistro::Filtro;

// A description with its name and options; a pick stores what `carrega` answers for the code.
template <class T, class Carrega>
DescricaoBusca descricao(const QString& nome, const OpcoesBusca& opcoes, ConsultaRegistro consulta,
                         std::optional<T>& resultado, Carrega carrega)
{
    DescricaoBusca d;
    d.nome = nome;
    d.opcoes = opcoes;
    d.consulta = std::move(consulta);
    // `carrega` is copied into the callback, while `resultado` is held by reference. Should the
    // load throw, the assignment is not reached and the earlier result stays.
    d.escolhe = [&resultado, carrega](int codigo) { resultado = carrega(codigo); };
    d.desiste = [&resultado] { resultado.reset(); };
    return d;
}

// `modoInicial` is an index into the modes in the order the statement lists them, so putting a new
// mode in front of the others changes which one is chosen at opening.
OpcoesBusca opcoes(const QString& titulo, int modoInicial, bool situacao, bool conta)
{
    OpcoesBusca o;
    o.titulo = titulo;
    o.modoInicial = modoInicial;
    o.situacao = situacao;
    o.conta = conta;
    return o;
}

// Persons of one role (Ser) by "Código" (equal code) and "Nome", the status box over dsAtivo; a
// blank text adds no condition.
ConsultaRegistro pessoasDoPapel(const QString& base, const QString& prefixo)
{
    ConsultaRegistro c;
    c.base = base;
    // The clauses begin with AND, so `base` must already have its WHERE. `prefixo` is the table
    // alias with its dot, or empty: "P." gives "AND P.dsAtivo = 'S' ", an empty one "AND dsAtivo =
    // 'S' ".
    c.ativos = QStringLiteral("AND %1dsAtivo = 'S' ").arg(prefixo);
    c.inativos = QStringLiteral("AND %1dsAtivo = 'N' ").arg(prefixo);
    c.modos = {{QStringLiteral("Código"), F::CodigoIgual, QStringLiteral("AND %1cdPessoa = :Parametro ").arg(prefixo)},
               {QStringLiteral("Nome"), F::Nome,
                QStringLiteral("AND %1 ").arg(ConsultaRegistro::clausulaNome(prefixo + QStringLiteral("nmPessoa")))}};
    // Without this, an empty box in the "Código" mode would bind a null and list nobody.
    c.modoSoComTexto = true;
    // The ordering stays out of the modes so that it also holds when a blank text leaves the
    // mode's clause out, and so that `extras` can still add conditions before it. The code settles
    // the order of equal names.
    c.ordem = QStringLiteral("ORDER BY zv_ordem(%1nmPessoa), %1cdPessoa").arg(prefixo);
    return c;
}

// Active persons of one role in the three-mode dialog with a resizable window.
OpcoesBusca opcoesPapelAtivo(const QString& titulo)
{
    OpcoesBusca o = opcoes(titulo, 2, false, false);
    o.redimensiona = true;
    return o;
}

} // namespace

DescricaoBusca cliente(bool somenteClientesComParcelasAbertas, std::optional<TCliente>& resultado)
{
    ConsultaRegistro c =
        pessoasDoPapel(QStringLiteral("SELECT cdPessoa AS Código, nmPessoa AS Nome FROM Pessoa WHERE Ser = 'C' "), QString());
    // Tested with IN rather than a join, so a customer with three unpaid installments is still
    // listed, and counted, once.
    if (somenteClientesComParcelasAbertas)
        c.extras = QStringLiteral("AND cdPessoa IN (SELECT DISTINCT cdPessoa FROM Parcela WHERE dtPagamento IS NULL) ");
    c.titulos = {QStringLiteral("Código"), QStringLiteral("Nome")};
    return descricao(QStringLiteral("FormBuscaCliente"), opcoes(QStringLiteral("Pesquisar"), 1, true, true), std::move(c),
                     resultado, [](int codigo) { return TNEGCliente::getCliente(codigo, false); });
}

DescricaoBusca fornecedor(std::optional<TFornecedor>& resultado)
{
    resultado.reset();
    ConsultaRegistro c = pessoasDoPapel(
        QStringLiteral("SELECT P.cdPessoa AS Código, P.nmPessoa FROM Pessoa P WHERE P.Ser = 'F' "), QStringLiteral("P."));
    c.titulos = {QStringLiteral("Código"), QStringLiteral("nmPessoa")};
    OpcoesBusca o = opcoes(QStringLiteral("Pesquisar"), 1, true, true);
    o.cliqueVoltaAoFiltro = false;
    return descricao(QStringLiteral("FormBuscaFornecedor"), o, std::move(c), resultado,
                     [](int codigo) { return TNEGFornecedor::getFornecedorPorCodigo(codigo); });
}

DescricaoBusca centroCusto(const QString& tipoStatus, std::optional<TCentroCusto>& resultado)
{
    resultado.reset();
    ConsultaRegistro c;
    // The condition that is always true lets every later clause begin with AND, whichever of them
    // are appended.
    c.base = QStringLiteral("SELECT T.cdTipo AS Código, T.dsCusto AS Descrição FROM TpLancto T WHERE 1 = 1 ");
    c.ativos = QStringLiteral("AND T.dsFlag = 'S' ");
    c.inativos = QStringLiteral("AND T.dsFlag = 'N' ");
    // The code is compared as text: "1" lists 1, 10 and 15. An empty text binds "%", which every
    // code matches, so the full list shows at opening of this mode.
    c.modos = {{QStringLiteral("Código"), F::CodigoPrefixo, QStringLiteral("AND CAST(T.cdTipo AS VARCHAR(10)) LIKE :Parametro ")},
               {QStringLiteral("Descrição"), F::Nome,
                QStringLiteral("AND %1 ").arg(ConsultaRegistro::clausulaNome(QStringLiteral("T.dsCusto")))}};
    // The comparison is exact, so a lower-case "d" counts as any other text and leaves `extras`
    // empty.
    if (tipoStatus == QLatin1String("D"))
        c.extras = QStringLiteral("AND T.dsStatus = 'D' ");
    else if (tipoStatus == QLatin1String("C"))
        c.extras = QStringLiteral("AND T.dsStatus = 'C' ");
    c.ordem = QStringLiteral("ORDER BY zv_ordem(T.dsCusto), T.cdTipo");
    c.titulos = {QStringLiteral("Código"), QStringLiteral("Descrição")};
    return descricao(QStringLiteral("FormBuscaCentroCusto"), opcoes(QStringLiteral("Pesquisar"), 1, true, true),
                     std::move(c), resultado, [](int codigo) { return TNegCentroCusto::GetCentroCusto(codigo); });
}

DescricaoBusca tipoCliente(std::optional<TDOMTipoCliente>& resultado)
{
    resultado.reset();
    ConsultaRegistro c;
    c.base = QStringLiteral("SELECT cdCodigo AS Código, nmTipo AS Nome FROM TpCliente WHERE 1 = 1 ");
    c.modos = {{QStringLiteral("Todos"), F::Nenhum, QString()},
               {QStringLiteral("Código"), F::CodigoIgual, QStringLiteral("AND cdCodigo = :Parametro ")},
               {QStringLiteral("Descrição"), F::Nome, QStringLiteral("AND %1 ").arg(ConsultaRegistro::clausulaNome(QStringLiteral("nmTipo")))}};
    c.ordem = QStringLiteral("ORDER BY zv_ordem(nmTipo), cdCodigo");
    c.titulos = {QStringLiteral("Código"), QStringLiteral("Nome")};
    DescricaoBusca d = descricao(QStringLiteral("FormBuscaTipoCliente"), opcoes(QStringLiteral("Pesquisar"), 2, false, true),
                                 std::move(c), resultado, [](int codigo) { return TNEGTipoCliente::getTipoCliente(codigo); });
    // With "12" typed under "Descrição", changing to "Código" looks for code 12 at once.
    d.modoMantemTexto = true;
    return d;
}

DescricaoBusca grupo(std::optional<TGrupo>& resultado)
{
    resultado.reset();
    // No condition is passed, so each filtering mode brings its own WHERE. A status clause would
    // be appended before that WHERE and break the statement, so `ativos` and `inativos` have to
    // stay empty with this builder unless `onde` is given.
    return descricao(QStringLiteral("FormBuscaGrupo"), opcoes(QStringLiteral("Pesquisar"), 2, true, false),
                     ConsultaRegistro::tresModos(QStringLiteral("Grupo"), QStringLiteral("cdGrupo"), QStringLiteral("nmGrupo"),
                                                 QStringLiteral("Grupo"), QStringLiteral("Grupo")),
                     resultado, [](int codigo) { return TNEGGrupo::getGrupo(codigo); });
}

DescricaoBusca subGrupo(std::optional<TSubgrupo>& resultado)
{
    resultado.reset();
    // The last two texts differ on purpose in their role: the first titles the name column, the
    // second is the caption of the name mode.
    return descricao(QStringLiteral("FormBuscaSubGrupo"), opcoes(QStringLiteral("Pesquisar"), 2, true, false),
                     ConsultaRegistro::tresModos(QStringLiteral("SubGrupo"), QStringLiteral("cdSubGrupo"),
                                                 QStringLiteral("nmSubGrupo"), QStringLiteral("SubGrupo"), QStringLiteral("Grupo")),
                     resultado, [](int codigo) { return TNEGSubGrupo::buscarSubGrupo(codigo); });
}

DescricaoBusca regiao(std::optional<TRegiao>& resultado)
{
    resultado.reset();
    // Typing "12" in the mode chosen at opening runs SELECT cdRegiao AS Código, dsRegiao AS Região
    // FROM Regiao WHERE CAST(cdRegiao AS VARCHAR(10)) LIKE '12%' ORDER BY cdRegiao, with the
    // pattern bound as a parameter.
    return descricao(QStringLiteral("FormBuscaRegiao"), opcoes(QStringLiteral("Pesquisa de Região"), 1, false, false),
                     ConsultaRegistro::tresModos(QStringLiteral("Regiao"), QStringLiteral("cdRegiao"), QStringLiteral("dsRegiao"),
                                                 QStringLiteral("Região"), QStringLiteral("Região")),
                     resultado, [](int codigo) { return TNegRegiao::GetRegiao(codigo); });
}

DescricaoBusca convenio(std::optional<TConvenio>& resultado)
{
    resultado.reset();
    return descricao(QStringLiteral("FormBuscaConvenio"), opcoesPapelAtivo(QStringLiteral("Pesquisa de Convenios")),
                     ConsultaRegistro::tresModos(QStringLiteral("Pessoa"), QStringLiteral("cdPessoa"), QStringLiteral("nmPessoa"),
                                                 QStringLiteral("Nome"), QStringLiteral("Nome"),
                                                 QStringLiteral("dsAtivo = 'S' AND Ser = 'V'")),
                     resultado, [](int codigo) { return TNEGConvenio::GetConvenio(codigo); });
}

DescricaoBusca medico(std::optional<TMedico>& resultado)
{
    resultado.reset();
    // The name starts with a lower-case "f", unlike the others here; Qt compares object names with
    // regard to case, so a look-up by name has to spell it the same way.
    return descricao(QStringLiteral("formBuscaMedico"), opcoesPapelAtivo(QStringLiteral("Pesquisa de Médicos")),
                     ConsultaRegistro::tresModos(QStringLiteral("Pessoa"), QStringLiteral("cdPessoa"), QStringLiteral("nmPessoa"),
                                                 QStringLiteral("Nome"), QStringLiteral("Nome"),
                                                 QStringLiteral("dsAtivo = 'S' AND Ser = 'M'")),
                     resultado, [](int codigo) { return TNEGMedico::GetMedico(codigo); });
}

} // namespace DescricoesBusca
