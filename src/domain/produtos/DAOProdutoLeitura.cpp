#include "domain/produtos/DAOProduto.h"

#include "domain/classificacao/NEGAliquota.h"
#include "domain/classificacao/NEGGrupo.h"
#include "domain/classificacao/NEGSubGrupo.h"
#include "domain/classificacao/NEGUnidade.h"
#include "domain/classificacao/NegNcm.h"
#include "domain/comum/Dominio.h"
#include "frame/data/DModulo.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Identificacao.h"
#include "platform/db/Relogio.h"
#include "domain/pessoas/NEGFabricante.h"
#include "domain/pessoas/NEGFornecedor.h"
#include "domain/produtos/EstoqueComposto.h"

#include "frame/util/FuncoesTexto.h"

#include <QStringList>

using zv::db::Consulta;
using zv::dominio::conexao;
using zv::dominio::realOuZero;

namespace {

int inteiro(const QVariant& v)
{
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : 0;
}

// ---- bound lists and filters ----

// The item types of a list written as "'00','04'" or "00,04": split at the commas, quotes and
// blanks stripped, empty elements dropped. Each element is bound on its own.
QStringList tiposItem(const QString& tipoProduto)
{
    QStringList tipos;
    for (QString t : tipoProduto.split(QLatin1Char(','))) {
        t.remove(QLatin1Char('\''));
        t.remove(QLatin1Char('"'));
        t = t.trimmed();
        if (!t.isEmpty())
            tipos << t;
    }
    return tipos;
}

// A group or subgroup code the delivery list receives as text: a whole number, or the error
// before any SQL runs.
int codigoDeTexto(const QString& valor, const QString& nome)
{
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    if (!ok)
        throw zv::Erro(QStringLiteral("Código de %1 inválido: \"%2\".").arg(nome, valor));
    return n;
}

QList<int> codigosDaConsulta(Consulta& q)
{
    QList<int> lista;
    while (q.proxima())
        lista << q.valor(0).toInt();
    return lista;
}

// Each code fully loaded, in order; a code whose product does not load (no tax-rate or promotion
// row) is left out of the list.
QList<TDOMProduto> carregados(const QList<int>& cds)
{
    QList<TDOMProduto> produtos;
    for (int cd : cds)
        if (std::optional<TDOMProduto> p = TDAOProduto::BuscarProduto(cd))
            produtos.append(std::move(*p));
    return produtos;
}

std::optional<TDOMProduto> primeiroCarregado(Consulta& q)
{
    q.executa();
    if (!q.proxima())
        return std::nullopt;
    return TDAOProduto::BuscarProduto(q.valor(0).toInt());
}

// ---- full load ----

const QString SelectProduto = QStringLiteral(
    "SELECT P.nmProduto, P.dsProdutoNota, P.nrQtdReal, P.nrQtdContab, P.dsAtivo, P.vlPreco, P.vlPrecoNovo, "
    "P.dsCaminho, P.vlAtacado, P.vlAtacadoNovo, P.cdFabricante, P.cEAN, P.tipoComposicao, P.dsReferencia, "
    "P.cdCodigoDic, P.dsEspecificacao, P.nrMarkup_A, P.dsPrateleira, P.nrMarkup_V, P.vlCompra, "
    "P.nrCustoFinal_a, P.nrCustoFinal_v, P.nrCustoFinal_A_Antes, P.nrCustoFinal_V_Antes, P.margTeorica, "
    "P.dsTIPO_ITEM, P.dsUnidade, P.nrCustoAquisicao, P.NrCustoFixo, P.nrIcms, "
    "A.vlValor - ((A.vlValor * A.nrReducao) / 100) AS IcmVenda, P.dsCodTributacao, P.NrOutrosImpostos, "
    "P.cdClassificacaoFiscal, P.dsMercosul, P.dsSituacaoTributaria, P.nrMargem, P.nrMargemAtacado, P.FlagMVAST, "
    "P.MVASTRET, P.MVAST, P.nrRedIcmsCompra, P.dtCompra, P.dtCadastro, P.nrIPI, P.nrIcmsSub, P.dsCFOPD, "
    "P.dsCFOPF, P.dsCFOPEntD, P.dsCFOPEntF, P.nrFrete, P.nrQtdMinima, P.nrQtdMaxima, P.nrPeso, "
    "P.nrPesoBruto, P.dsEmbalagem, P.vlCustoMedio, P.DISTRED, P.cdGrupo, P.cdSubGrupo, P.cdPessoa_1, "
    "P.cdPessoa, P.vlCustoAvulso, P.nrMargem_V_Antes, P.nrMargem_A_Antes, P.vlCompra_Antes, "
    "P.nrMarkup_V_Antes, P.nrMarkup_A_Antes, I.dsPromocao, I.dsPromocaoAtacado, P.nrDiasValidade, "
    "I.vlPreco AS PrecoPromocao, I.vlAtacado AS AtacadoPromocao, P.dsOcultarLote, I.dtInicio, "
    "I.dtInicioAtacado, I.dtFim, I.dtFimAtacado, P.cdIPI, P.impressoraComanda, P.codPedidoOnLine, "
    "P.nrQtdAtacarejo, P.PesoVariado "
    "FROM Produto P "
    "INNER JOIN Aliquotas A ON A.dsCodTributacao = P.dsCodTributacao "
    "INNER JOIN ItePromocao I ON I.cdProduto = P.cdProduto "
    "WHERE P.cdProduto = :cdproduto");

// The product's last supplier. A product without one (no code, or a code whose supplier row is
// gone) is an ordinary product: it loads without a supplier instead of ending the load there,
// which would leave its promotion prices and tax rates unread.
std::optional<TFornecedor> fornecedorDoProduto(const QVariant& codigo)
{
    if (codigo.isNull() || inteiro(codigo) <= 0)
        return std::nullopt;
    try {
        return TNEGFornecedor::getFornecedorPorCodigo(inteiro(codigo));
    } catch (const zv::Erro&) {
        return std::nullopt;
    }
}

// The product's NCM: the classification registry's row of its code; when the registry holds none
// (an NCM that came in the product's own row only, as a price file may bring it), the code and NCM
// text the product row keeps, so that a save of the loaded product writes them back instead of
// erasing them.
TNcm ncmDoProduto(int codigo, const QString& ncmGravado)
{
    TNcm ncm = TNegNcm::GetNCM(codigo);
    if (ncm.codigo() == 0 && ncm.ncm().isEmpty()) {
        ncm.setcodigo(codigo);
        ncm.setncm(ncmGravado);
    }
    return ncm;
}

// Fills `p` from the row in the order the load follows, the referenced objects at their places.
// A failing look-up leaves the fields after it as they were: the caller keeps the product filled
// up to there.
void preenche(TDOMProduto& p, const Consulta& q)
{
    auto v = [&q](const char* coluna) { return q.valor(QString::fromLatin1(coluna)); };
    auto moeda = [&v](const char* coluna) { return zv::Currency::deDouble(realOuZero(v(coluna))); };
    auto momento = [&v](const char* coluna) { return zv::db::momentoDe(v(coluna)); };

    p.setdescricao(texto(v("nmProduto")));
    p.setdescricaoNota(texto(v("dsProdutoNota")));
    p.setnrQtdReal(realOuZero(v("nrQtdReal")));
    p.setnrQtdContab(realOuZero(v("nrQtdContab")));
    p.setdsAtivo(zv::dominio::flagS(v("dsAtivo")));
    p.setvlPreco(realOuZero(v("vlPreco")));
    p.setvlPrecoNovo(realOuZero(v("vlPrecoNovo")));
    p.setdsCaminho(texto(v("dsCaminho")));
    p.setvlAtacado(realOuZero(v("vlAtacado")));
    p.setvlAtacadoNovo(realOuZero(v("vlAtacadoNovo")));
    p.setcodigoBarras(texto(v("cdFabricante")));
    p.setcEAN(texto(v("cEAN")));
    p.settipoComposicao(static_cast<TTipoComposicaoProduto>(inteiro(v("tipoComposicao"))));
    p.setreferenciaFabrica(texto(v("dsReferencia")));
    p.setreferenciaInterna(texto(v("cdCodigoDic")));
    p.setespecificacao(texto(v("dsEspecificacao")));
    p.setValorMarkupA(realOuZero(v("nrMarkup_A")));
    p.setprateleira(texto(v("dsPrateleira")));
    p.setValorMarkupV(realOuZero(v("nrMarkup_V")));
    p.setValorCompra(realOuZero(v("vlCompra")));
    p.setnrCustoFinal_a(realOuZero(v("nrCustoFinal_a")));
    p.setnrCustoFinal_v(realOuZero(v("nrCustoFinal_v")));
    p.setnrCustoFinal_A_Antes(realOuZero(v("nrCustoFinal_A_Antes")));
    p.setnrCustoFinal_V_Antes(realOuZero(v("nrCustoFinal_V_Antes")));
    p.setmargTeorica(realOuZero(v("margTeorica")));
    p.setdsTIPO_ITEM(texto(v("dsTIPO_ITEM")));
    p.setunidade(TNEGUnidade::getUnidade(texto(v("dsUnidade"))));
    p.setvlCompra(realOuZero(v("vlCompra")));
    p.setnrCustoAquisicao(moeda("nrCustoAquisicao"));
    p.setnrCustoFixo(realOuZero(v("NrCustoFixo")));
    p.setnrIcms(realOuZero(v("nrIcms")));
    p.setnrIcmsVenda(realOuZero(v("IcmVenda")));
    p.setdsSituacaoTributaria(texto(v("dsCodTributacao")));
    p.setnrOutrosImpostos(realOuZero(v("NrOutrosImpostos")));
    p.setncm(ncmDoProduto(inteiro(v("cdClassificacaoFiscal")), texto(v("dsMercosul"))));
    p.setcst(texto(v("dsSituacaoTributaria")));
    p.setnrMargem(moeda("nrMargem"));
    p.setnrMargemAtacado(moeda("nrMargemAtacado"));
    p.setFlagMVAST(texto(v("FlagMVAST")));
    p.setMVASTRET(realOuZero(v("MVASTRET")));
    p.setMVAST(realOuZero(v("MVAST")));
    p.setnrRedIcmsCompra(realOuZero(v("nrRedIcmsCompra")));
    p.setdtCompra(momento("dtCompra"));
    p.setdtCadastro(momento("dtCadastro"));
    p.setnrIPI(realOuZero(v("nrIPI")));
    p.setnrIcmsSub(realOuZero(v("nrIcmsSub")));
    p.setdsCFOPD(texto(v("dsCFOPD")));
    p.setdsCFOPF(texto(v("dsCFOPF")));
    p.setdsCFOPEntD(texto(v("dsCFOPEntD")));
    p.setdsCFOPEntF(texto(v("dsCFOPEntF")));
    p.setnrFrete(realOuZero(v("nrFrete")));
    p.setnrQtdMinima(realOuZero(v("nrQtdMinima")));
    p.setnrQtdMaxima(realOuZero(v("nrQtdMaxima")));
    p.setnrPeso(realOuZero(v("nrPeso")));
    p.setnrPesoBruto(realOuZero(v("nrPesoBruto")));
    p.setdsEmbalagem(texto(v("dsEmbalagem")));
    p.setvlCustoMedio(realOuZero(v("vlCustoMedio")));
    p.setcdClassificacaoFiscal(inteiro(v("cdClassificacaoFiscal")));
    p.setDISTRED(realOuZero(v("DISTRED")));
    p.setGrupo(TNEGGrupo::getGrupo(inteiro(v("cdGrupo"))));
    p.setSubgrupo(TNEGSubGrupo::buscarSubGrupo(inteiro(v("cdSubGrupo"))));
    p.setFabricante(TNEGFabricante::buscarFabricante(inteiro(v("cdPessoa_1"))));
    p.setFornecedor(fornecedorDoProduto(v("cdPessoa")));
    p.setvlCustoAvulso(realOuZero(v("vlCustoAvulso")));
    p.setnrMargem_V_Antes(realOuZero(v("nrMargem_V_Antes")));
    p.setnrMargem_A_Antes(realOuZero(v("nrMargem_A_Antes")));
    p.setvlCompra_Antes(realOuZero(v("vlCompra_Antes")));
    p.setnrMarkup_V_Antes(realOuZero(v("nrMarkup_V_Antes")));
    p.setnrMarkup_A_Antes(realOuZero(v("nrMarkup_A_Antes")));
    p.setdsPromocao(texto(v("dsPromocao")));
    p.setdsPromocaoAtacado(texto(v("dsPromocaoAtacado")));
    p.setnrDiasValidade(inteiro(v("nrDiasValidade"))); // not a number: 0
    p.setPrecoPromocao(realOuZero(v("PrecoPromocao")));
    p.setAtacadoPromocao(realOuZero(v("AtacadoPromocao")));
    p.setdsOcultarLote(texto(v("dsOcultarLote")));
    p.setdtInicioPromocao(momento("dtInicio"));
    p.setdtInicioPromocaoAtacado(momento("dtInicioAtacado"));
    p.setdtFimPromocao(momento("dtFim"));
    p.setdtFimPromocaoAtacado(momento("dtFimAtacado"));
    p.setaliquota(TNEGAliquota::buscarAliquota(texto(v("dsCodTributacao"))));
    p.setaliquotaIPI(TNEGAliquota::buscarAliquotaIPI(texto(v("cdIPI"))));
    p.setimpressoraComanda(texto(v("impressoraComanda")));
    p.setcodPedidoOnline(inteiro(v("codPedidoOnLine")));
    p.setnrQtdAtacarejo(realOuZero(v("nrQtdAtacarejo")));
    p.setPesoVariado(zv::dominio::bit(v("PesoVariado")));
}

// The unit row's flag marks whole-unit units, so the product is fractional when it is off.
void preencheFracionado(TDOMProduto& p, const QSqlDatabase& db)
{
    Consulta q(db, QStringLiteral("SELECT U.fracionado FROM Unidade U WHERE U.dsUnidade = :UNIDADE"));
    q.executa({{"UNIDADE", p.unidade()->unidade()}});
    p.setisFracionado(q.proxima() && !zv::dominio::bit(q.valor(0)));
}

// The components into entries 0, 1, 2 … of a new formula, by component code (the same order on
// both engines). The formula holds TFormula::TamanhoLista (99) entries: rows beyond that are left
// out.
void preencheFormula(TDOMProduto& p, const QSqlDatabase& db)
{
    Consulta q(db, QStringLiteral("SELECT F.cdProdFormula, F.nrQtd, P.nmProduto, P.dsReferencia FROM Formula F "
                                  "INNER JOIN Produto P ON P.cdProduto = F.cdProdFormula "
                                  "WHERE F.cdProduto = :cdProduto ORDER BY F.cdProdFormula"));
    q.executa({{"cdProduto", p.cdProduto()}});
    if (!q.proxima())
        return;
    TFormula formula;
    QList<TIngredientes> entradas = formula.listaIngredientes();
    qsizetype i = 0;
    do {
        TIngredientes& e = entradas[i++];
        e.cdproduto = q.valor(0).toInt();
        e.quantidade = realOuZero(q.valor(1));
        e.nmProduto = texto(q.valor(2));
        e.dsReferencia = texto(q.valor(3));
    } while (i < entradas.size() && q.proxima());
    formula.setlistaIngredientes(entradas);
    p.setformula(formula);
}

} // namespace

// ---- full load and look-ups by another key ----

std::optional<TDOMProduto> TDAOProduto::BuscarProduto(int cdProduto, bool buscarNaNuvem)
{
    // Every failure is caught. Before the row is read the answer is none; once the product exists
    // it is answered as filled so far.
    std::optional<TDOMProduto> produto;
    try {
        QSqlDatabase db = conexao();
        if (buscarNaNuvem) {
            if (!DModulo)
                throw zv::Erro(QStringLiteral("Conexão com a nuvem indisponível."));
            db = DModulo->abreConexaoWEB();
        }
        Consulta q(db, SelectProduto);
        q.executa({{"cdproduto", cdProduto}});
        if (!q.proxima())
            return std::nullopt;
        produto = TDOMProduto::novo();
        produto->setcdProduto(cdProduto);
        preenche(*produto, q);
        // Without a unit row there is neither the fraction flag nor the formula.
        if (!produto->unidade())
            return produto;
        preencheFracionado(*produto, db);
        if (produto->tipoComposicao() != TTipoComposicaoProduto::simples)
            preencheFormula(*produto, db);
    } catch (const std::exception&) {
    }
    return produto;
}

std::optional<TDOMProduto> TDAOProduto::BuscarProdutoPorCodigoPedidoOnline(int codPedidoOnline, bool acompanhamento)
{
    QString sql = QStringLiteral("SELECT P.cdProduto FROM Produto P INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo "
                                 "WHERE P.codPedidoOnline = :codPedidoOnLine");
    if (acompanhamento)
        sql += QStringLiteral(" AND G.nmGrupo = 'Acompanhamento'");
    // Two products of one online code: the smaller code, on either engine.
    sql += QStringLiteral(" ORDER BY P.cdProduto LIMIT 1");
    Consulta q(conexao(), sql);
    q.param(QStringLiteral("codPedidoOnLine"), codPedidoOnline);
    return primeiroCarregado(q);
}

std::optional<TDOMProduto> TDAOProduto::BuscarProdutoPorCodigoBarras(const QString& cdBarras)
{
    // The barcode lives in cdFabricante; only active products are found.
    // Two products of one barcode: the smaller code, on either engine.
    Consulta q(conexao(), QStringLiteral("SELECT P.cdProduto FROM Produto P WHERE P.dsAtivo = 'S' AND P.cdFabricante = :CDBARRAS "
                                         "ORDER BY P.cdProduto LIMIT 1"));
    q.param(QStringLiteral("CDBARRAS"), cdBarras);
    return primeiroCarregado(q);
}

std::optional<TDOMProduto> TDAOProduto::BuscarProdutoPorDescricao(const QString& nmProduto)
{
    // The whole name, active or not: exactly so, else alike but for case and accents; of several,
    // the smaller code.
    const QVariant codigo = zv::db::identifica(conexao(), QStringLiteral("SELECT cdProduto FROM Produto"), QStringLiteral("nmProduto"),
                                               QStringLiteral("cdProduto"), nmProduto);
    if (codigo.isNull())
        return std::nullopt;
    return BuscarProduto(codigo.toInt());
}

// ---- lists ----

QList<TDOMProduto> TDAOProduto::BuscarProdutosParaSincronizacao(const QString& situacao)
{
    // Products still to be sent to the web service, active ("A") or inactive (any other value).
    // A row whose product does not load has nothing to carry its mark and is left out.
    Consulta q(conexao(), QStringLiteral("SELECT S.cdProduto, S.cdImportacao, S.Flag FROM SINCRONIZAPRODUTO S "
                                         "LEFT JOIN Produto P ON S.cdProduto = P.cdProduto "
                                         "WHERE S.enviadoParaWs = 0 AND P.dsAtivo = :ativo"));
    q.executa({{"ativo", situacao == QLatin1String("A") ? QStringLiteral("S") : QStringLiteral("N")}});
    struct Linha {
        int cdProduto;
        int cdImportacao;
        QString flag;
    };
    QList<Linha> linhas;
    while (q.proxima())
        linhas.append({q.valor(0).toInt(), inteiro(q.valor(1)), texto(q.valor(2))});
    QList<TDOMProduto> produtos;
    for (const Linha& l : linhas) {
        std::optional<TDOMProduto> p = BuscarProduto(l.cdProduto);
        if (!p)
            continue;
        p->setflag(l.flag);
        p->setcdImportacao(l.cdImportacao);
        produtos.append(std::move(*p));
    }
    return produtos;
}

QList<TDOMProduto> TDAOProduto::getProdutos(const QString& tipoProduto, bool estoqueNegativo, bool /*isApp*/,
                                            const QString& descricao, int cdGrupo, int cdSubGrupo,
                                            int codigoFornecedor, int codigoFabricante)
{
    const QStringList tipos = tiposItem(tipoProduto);
    if (tipos.isEmpty())
        return {};
    QString sql = QStringLiteral("SELECT cdProduto FROM Produto WHERE dsTIPO_ITEM ") + zv::db::marcasIn(QStringLiteral("t"), tipos.size())
                  + QStringLiteral(" AND dsAtivo = 'S'");
    // The description begins with the text (its own "%" a wildcard), case and accents ignored.
    const auto porDescricao = zv::db::filtroTexto(QStringLiteral("nmProduto"), QStringLiteral("descricao"), descricao,
                                                         zv::db::Busca::PadraoComecaCom);
    if (!descricao.isEmpty())
        sql += QStringLiteral(" AND ") + porDescricao.sql;
    if (cdGrupo != -1)
        sql += QStringLiteral(" AND cdGrupo = :cdGrupo");
    if (cdSubGrupo != -1)
        sql += QStringLiteral(" AND cdSubGrupo = :cdSubGrupo");
    // The maker is cdPessoa_1, the supplier cdPessoa.
    if (codigoFabricante != -1)
        sql += QStringLiteral(" AND cdPessoa_1 = :fabricante");
    if (codigoFornecedor != -1)
        sql += QStringLiteral(" AND cdPessoa = :fornecedor");
    if (!estoqueNegativo)
        sql += QStringLiteral(" AND nrQtdReal > 0.0");
    sql += QStringLiteral(" ORDER BY cdProduto");
    Consulta q(conexao(), sql);
    q.paramLista(QStringLiteral("t"), tipos);
    if (!descricao.isEmpty())
        porDescricao.vincula(q);
    if (cdGrupo != -1)
        q.param(QStringLiteral("cdGrupo"), cdGrupo);
    if (cdSubGrupo != -1)
        q.param(QStringLiteral("cdSubGrupo"), cdSubGrupo);
    if (codigoFabricante != -1)
        q.param(QStringLiteral("fabricante"), codigoFabricante);
    if (codigoFornecedor != -1)
        q.param(QStringLiteral("fornecedor"), codigoFornecedor);
    q.executa();
    return carregados(codigosDaConsulta(q));
}

QList<TDOMProduto> TDAOProduto::getProdutos(const QString& tipoProduto, bool estoqueNegativo)
{
    const QStringList tipos = tiposItem(tipoProduto);
    if (tipos.isEmpty())
        return {};
    QString sql = QStringLiteral("SELECT cdProduto FROM Produto WHERE dsTIPO_ITEM ") + zv::db::marcasIn(QStringLiteral("t"), tipos.size())
                  + QStringLiteral(" AND dsAtivo = 'S'");
    if (!estoqueNegativo)
        sql += QStringLiteral(" AND nrQtdReal > 0.0");
    Consulta q(conexao(), sql + QStringLiteral(" ORDER BY cdProduto"));
    q.paramLista(QStringLiteral("t"), tipos);
    q.executa();
    return carregados(codigosDaConsulta(q));
}

QList<TDOMProdutoDelivery> TDAOProduto::getProdutos(const QString& tipoProduto, bool estoqueNegativo, bool /*isApp*/,
                                                    const QString& descricao, const QString& cdGrupo,
                                                    const QString& cdSubGrupo)
{
    // The codes are read before anything runs: a text that is not a number reaches no SQL.
    const bool porGrupo = !cdGrupo.isEmpty();
    const bool porSubGrupo = !cdSubGrupo.isEmpty();
    const int grupo = porGrupo ? codigoDeTexto(cdGrupo, QStringLiteral("grupo")) : 0;
    const int subGrupo = porSubGrupo ? codigoDeTexto(cdSubGrupo, QStringLiteral("subgrupo")) : 0;
    const QStringList tipos = tiposItem(tipoProduto);
    if (tipos.isEmpty())
        return {};
    // One row per product and ingredient flag: DISTINCT over the ingredient's product code keeps a
    // product with several ingredient rows once.
    QString sql = QStringLiteral(
        "SELECT DISTINCT IP.cdProduto AS TemIngrediente, P.nmProduto, P.cdProduto, "
        "CASE I.dsPromocao WHEN 'S' THEN I.vlPreco ELSE P.vlPreco END AS vlPreco, P.vlAtacado, P.tipoComposicao "
        "FROM Produto P INNER JOIN ItePromocao I ON I.cdProduto = P.cdProduto "
        "LEFT JOIN IngredienteProduto IP ON IP.cdProduto = P.cdProduto "
        "WHERE P.dsTIPO_ITEM ") + zv::db::marcasIn(QStringLiteral("t"), tipos.size()) + QStringLiteral(" AND P.dsAtivo = 'S'");
    const auto porDescricao = zv::db::filtroTexto(QStringLiteral("P.nmProduto"), QStringLiteral("descricao"), descricao,
                                                         zv::db::Busca::PadraoComecaCom);
    if (!descricao.isEmpty())
        sql += QStringLiteral(" AND ") + porDescricao.sql;
    if (porGrupo)
        sql += QStringLiteral(" AND P.cdGrupo = :cdGrupo");
    if (porSubGrupo)
        sql += QStringLiteral(" AND P.cdSubGrupo = :cdSubGrupo");
    if (!estoqueNegativo)
        sql += QStringLiteral(" AND P.nrQtdReal > 0.0");
    // The distinct rows ordered from outside, by the description's key.
    sql = QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") X ORDER BY zv_ordem(X.nmProduto), X.cdProduto");
    Consulta q(conexao(), sql);
    q.paramLista(QStringLiteral("t"), tipos);
    if (!descricao.isEmpty())
        porDescricao.vincula(q);
    if (porGrupo)
        q.param(QStringLiteral("cdGrupo"), grupo);
    if (porSubGrupo)
        q.param(QStringLiteral("cdSubGrupo"), subGrupo);
    q.executa();
    QList<TDOMProdutoDelivery> lista;
    while (q.proxima()) {
        TDOMProdutoDelivery d;
        d.setcdProduto(q.valor(QStringLiteral("cdProduto")).toInt());
        d.setdescricao(texto(q.valor(QStringLiteral("nmProduto"))));
        d.setusaTamanho(d.descricao().toUpper().contains(QLatin1String("PIZZA")));
        d.setvlPreco(realOuZero(q.valor(QStringLiteral("vlPreco"))));
        d.setvlAtacado(realOuZero(q.valor(QStringLiteral("vlAtacado"))));
        d.setusaIngredientes(inteiro(q.valor(QStringLiteral("TemIngrediente"))) > 0);
        d.setcomposto(inteiro(q.valor(QStringLiteral("tipoComposicao")))
                      == static_cast<int>(TTipoComposicaoProduto::composto));
        lista.append(d);
    }
    return lista;
}

QList<TDOMProduto> TDAOProduto::RetornarProdutosComponentes(int cdproduto)
{
    Consulta q(conexao(), QStringLiteral("SELECT cdProdFormula FROM Formula WHERE cdProduto = :cdproduto "
                                         "ORDER BY cdProdFormula"));
    q.executa({{"cdproduto", cdproduto}});
    return carregados(codigosDaConsulta(q));
}

// ---- stock and composition ----

int TDAOProduto::getEstoquePossivelProdutoComposto(int codigoProdutoComposto, int comReservas)
{
    return zv::dominio::getEstoqueProdutoComposto(conexao(), codigoProdutoComposto, comReservas);
}

bool TDAOProduto::possuiEstoqueReal(int cdProduto)
{
    const QSqlDatabase db = conexao();
    Consulta q(db, QStringLiteral("SELECT tipoComposicao, nrQtdReal FROM Produto WHERE cdProduto = :CD"));
    q.executa({{"CD", cdProduto}});
    if (!q.proxima())
        return false;
    // A kit has stock when its components make at least one.
    if (inteiro(q.valor(0)) == static_cast<int>(TTipoComposicaoProduto::composto))
        return zv::dominio::getEstoqueProdutoComposto(db, cdProduto, 0) > 0;
    return realOuZero(q.valor(1)) > 0;
}

double TDAOProduto::QuantidadeDispNoLote(const QString& nrLote, int cdProduto)
{
    // The batch's stock less what open, unprinted pre-sales (not service orders) hold of it.
    Consulta q(conexao(), QStringLiteral(
        "SELECT COALESCE((SELECT SUM(COALESCE(L.nrqtd, 0)) FROM IteLote L "
        "WHERE L.cdProduto = :CODIGO AND L.nrLote = :LOTE), 0) "
        "- COALESCE((SELECT SUM(I.nrQtd) FROM IteOrcamento I INNER JOIN Orcamento O ON O.nrOrcamento = I.nrOrcamento "
        "WHERE O.nrObjeto = 0 AND O.dsImpresso = 'N' AND COALESCE(I.dsSituacao, '') <> 'C' "
        "AND I.cdProduto = :cdproduto AND I.nrLote = :nrLote), 0) AS disponivel"));
    q.executa({{"CODIGO", cdProduto}, {"LOTE", nrLote}, {"cdproduto", cdProduto}, {"nrLote", nrLote}});
    const double disponivel = q.proxima() ? realOuZero(q.valor(0)) : 0.0;
    return disponivel < 0 ? 0.0 : disponivel;
}

double TDAOProduto::getQuantidadeNaComposicao(int cdproduto, int cdProdutoComponente)
{
    Consulta q(conexao(), QStringLiteral("SELECT nrQtd FROM Formula WHERE cdProduto = :cdproduto "
                                         "AND cdProdFormula = :cdProdutoComponente"));
    q.executa({{"cdproduto", cdproduto}, {"cdProdutoComponente", cdProdutoComponente}});
    return q.proxima() ? realOuZero(q.valor(0)) : 0.0;
}

// ---- price and tax questions ----

double TDAOProduto::getValorAtacadoPreVenda(int cdProduto)
{
    // The wholesale promotion price while the promotion flag is on, else the wholesale price.
    Consulta q(conexao(), QStringLiteral("SELECT CASE I.dsPromocao WHEN 'S' THEN I.vlAtacado ELSE P.vlAtacado END AS VLVALOR "
                                         "FROM Produto P INNER JOIN ItePromocao I ON I.cdProduto = P.cdProduto "
                                         "WHERE P.cdProduto = :CDPRODUTO"));
    q.executa({{"CDPRODUTO", cdProduto}});
    return q.proxima() ? realOuZero(q.valor(0)) : 0.0;
}

double TDAOProduto::getValorIPIVenda(int cdProduto)
{
    // The sale IPI rate; 0 without a rate row.
    Consulta q(conexao(), QStringLiteral("SELECT COALESCE(A.vlValor, 0) VLIPIVENDA FROM Produto P "
                                         "LEFT JOIN AliquotasIPI A ON A.dsCodTributacao = P.cdIPI "
                                         "WHERE P.cdProduto = :CDPRODUTO"));
    q.param(QStringLiteral("CDPRODUTO"), cdProduto);
    q.executa();
    return q.proxima() ? q.valor(QStringLiteral("VLIPIVENDA")).toDouble() : 0.0;
}

bool TDAOProduto::usaPrecoPorTamanho(int cdProduto)
{
    Consulta q(conexao(), QStringLiteral("SELECT COUNT(*) FROM Produto P INNER JOIN IteTamanhoPizza I "
                                         "ON I.cdProduto = P.cdProduto WHERE P.cdProduto = :cdProduto"));
    q.executa({{"cdProduto", cdProduto}});
    return q.proxima() && q.valor(0).toInt() > 0;
}

bool TDAOProduto::produtoIsServico(int cdProduto)
{
    Consulta q(conexao(), QStringLiteral("SELECT A.dsFlag FROM Produto P INNER JOIN Aliquotas A "
                                         "ON A.dsCodTributacao = P.dsCodTributacao WHERE P.cdProduto = :cdProduto"));
    q.executa({{"cdProduto", cdProduto}});
    return q.proxima() && zv::dominio::flagS(q.valor(0));
}

bool TDAOProduto::VerificaSeProdutoEstaEmPromocao(int cdProduto)
{
    // Today by the server's clock, and the whole of dtFim's day: the period is
    // [dtInicio's day, the day after dtFim) whatever time the columns hold.
    const QSqlDatabase db = conexao();
    const QDate hoje = zv::db::Relogio::agoraServidor(db).date();
    Consulta q(db, QStringLiteral("SELECT 1 FROM ItePromocao WHERE cdProduto = :cdProduto "
                                  "AND dtInicio < :amanha AND dtFim >= :hoje AND dsPromocao = 'S'"));
    q.executa({{"cdProduto", cdProduto}, {"amanha", hoje.addDays(1)}, {"hoje", hoje}});
    return q.proxima();
}

bool TDAOProduto::isProdutoIsento(int cdProduto)
{
    Consulta q(conexao(), QStringLiteral("SELECT dsSituacaoTributaria FROM Produto WHERE cdProduto = :CODIGO"));
    q.executa({{"CODIGO", cdProduto}});
    if (!q.proxima())
        return false;
    // CST 40 (exempt) or 41 (untaxed) after the origin digit, and three characters in all.
    const QString cst = texto(q.valor(0));
    const QString digitos = cst.mid(1, 2);
    bool ok = false;
    const int codigo = digitos.toInt(&ok);
    if (!ok)
        throw zv::Erro(QStringLiteral("Situação tributária inválida no produto %1: \"%2\".").arg(cdProduto).arg(cst));
    return (codigo == 40 || codigo == 41) && cst.size() == 3;
}

bool TDAOProduto::isProdutoAtivo(int cdProduto)
{
    Consulta q(conexao(), QStringLiteral("SELECT dsAtivo FROM Produto WHERE cdProduto = :CODIGO"));
    q.executa({{"CODIGO", cdProduto}});
    return q.proxima() && zv::dominio::flagS(q.valor(0));
}

std::optional<double> TDAOProduto::PrecoCompra(const QSqlDatabase& db, int cdProduto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT COALESCE(vlCompra, 0) FROM Produto WHERE cdProduto = :PRODUTO"));
    q.executa({{"PRODUTO", cdProduto}});
    if (!q.proxima())
        return std::nullopt;
    return q.valor(0).toDouble();
}

std::optional<std::pair<int, double>> TDAOProduto::EtiquetasEEstoque(const QSqlDatabase& db, int cdProduto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT ETIQUETA_IMP, nrQtdReal FROM Produto WHERE cdProduto = :CODIGO"));
    q.executa({{"CODIGO", cdProduto}});
    if (!q.proxima())
        return std::nullopt;
    return std::pair{q.valor(0).toInt(), q.valor(1).toDouble()};
}
