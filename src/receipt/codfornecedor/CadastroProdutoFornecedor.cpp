#include "receipt/codfornecedor/CadastroProdutoFornecedor.h"
#include "receipt/codfornecedor/CodigoFornecedor.h"
#include "receipt/codfornecedor/ConsultasCodFornecedor.h"

#include "domain/classificacao/DAOClFiscal.h"
#include "domain/classificacao/DAOGrupo.h"
#include "domain/classificacao/DAOSubGrupo.h"
#include "domain/classificacao/DAOUnidade.h"
#include "frame/data/LogEventos.h"
#include "frame/session/CasasDecimais.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/db/Identificacao.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Transacao.h"
#include "products/tela/GravacaoProduto.h"

namespace zv::recebimento::codfornecedor {

namespace {

const QString Consumo = QStringLiteral("CONSUMO");

double numCelula(const ItemNotaImportada& item, int coluna) { return zv::cadprodutos::numeroTela(item[coluna]); }

// The group "CONSUMO", added when missing.
int grupoConsumo(zv::db::Transacao& t)
{
    // "CONSUMO" as stored first, else a group the store wrote "Consumo"; of several, the smaller code.
    if (const QVariant c = zv::db::identifica(t.db(), QStringLiteral("SELECT cdGrupo FROM Grupo"), QStringLiteral("nmGrupo"),
                                              QStringLiteral("cdGrupo"), Consumo);
        !c.isNull())
        return c.toInt();
    TDadosGrupo g;
    g.nmGrupo = Consumo;
    return static_cast<int>(TDAOGrupo::Insere(t, g));
}

// The subgroup "CONSUMO" of that group (another group's subgroup of the same name is not it),
// added when missing.
int subgrupoConsumo(zv::db::Transacao& t, int cdGrupo)
{
    if (const QVariant c = zv::db::identifica(t.db(), QStringLiteral("SELECT cdSubGrupo FROM SubGrupo"), QStringLiteral("nmSubGrupo"),
                                              QStringLiteral("cdSubGrupo"), Consumo, QStringLiteral("cdGrupo = :GRUPO"),
                                              {{"GRUPO", cdGrupo}});
        !c.isNull())
        return c.toInt();
    TDadosSubGrupo s;
    s.nmSubGrupo = Consumo;
    s.cdGrupo = cdGrupo;
    return TDAOSubGrupo::Insere(t, s);
}

// The classification of the NCM, added with the PIS/COFINS rates of the tax regime when missing.
// Empty NCM: none.
std::optional<int> classificacao(zv::db::Transacao& t, const QString& ncm, const QString& tpEmpresa)
{
    if (ncm.trimmed().isEmpty())
        return std::nullopt;
    const QString existente = ProcuraNCM(t.db(), ncm.trimmed());
    if (!existente.isEmpty())
        return existente.toInt();
    TLinhaClFiscal c;
    c.cdClassificacao = ncm.trimmed();
    c.dsClassificacao = ncm.trimmed();
    const QString regime = tpEmpresa.trimmed().toUpper();
    if (regime == QLatin1String("S") || regime == QLatin1String("E")) {
        c.dsPIS = c.dsCOFINS = QStringLiteral("99");
    } else if (regime == QLatin1String("R")) {
        c.vltaxa = 9.25;
        c.nrPIS = 1.65;
        c.nrCOFINS = 7.6;
        c.dsPIS = c.dsCOFINS = QStringLiteral("01");
    } else { // "N", blank and any other letter: the cumulative regime
        c.vltaxa = 3.65;
        c.nrPIS = 0.65;
        c.nrCOFINS = 3;
        c.dsPIS = c.dsCOFINS = QStringLiteral("01");
    }
    return static_cast<int>(TDAOClFiscal::Insere(t, c));
}

// The link of the new product to the supplier's code, which the form showed unlinked: a code
// another station linked since is refused (zv::db::CopiaVencida), never moved to the new product.
void vincula(const QSqlDatabase& db, const QString& fornecedor, int cdProduto, const QString& codigo)
{
    TCodigoFornecedor link(db);
    link.codigo_fornecedor = fornecedor;
    link.codigo_produto = QString::number(cdProduto);
    link.codigo_produto_fornecedor = codigo;
    if (!link.salvar(QString()))
        throw zv::Erro(TCodigoFornecedor::ultimoErro());
}

void registraEvento(const QSqlDatabase& db, int cdProduto, int usuario)
{
    LogEventos::registra(zv::cadprodutos::textoEventoProduto(QStringLiteral("Cadastro")), QString::number(cdProduto), {},
                         zv::Currency(), usuario, QStringLiteral("1"), {}, db);
}

} // namespace

QString unidadeDoItem(const QString& celula)
{
    QString u = celula.left(6);
    u.replace(QStringLiteral("³"), QStringLiteral("3"))
        .replace(QStringLiteral("²"), QStringLiteral("2"))
        .replace(QStringLiteral("Ç"), QStringLiteral("C"))
        .replace(QStringLiteral("ç"), QStringLiteral("C"));
    return u;
}

double precoDoItem(const ItemNotaImportada& item, double markup)
{
    // At the price decimals the product screen shows and stores (2,3456 + 10 % is 2,58, not 2,58016).
    return zv::arredondaFormatado(numCelula(item, colnf::vUnCom) * (1 + markup / 100.0), zv::casas::preco());
}

zv::cadprodutos::TRegistroProduto registroDoItem(const ItemNotaImportada& item, const OpcoesCadastroItem& o)
{
    zv::cadprodutos::TRegistroProduto r;
    const double preco = precoDoItem(item, o.markup);
    const double unitario = numCelula(item, colnf::vUnCom);
    const double quantidade = numCelula(item, colnf::Quantidade);
    // The line's discount spread over its units (a unit price is never lowered by the whole line's).
    const double descontoUnitario = quantidade > 0 ? numCelula(item, colnf::vDesc) / quantidade : 0;
    const QString gtin = item[colnf::cEAN].trimmed();
    const QString tributacao = item[colnf::TributacaoSaida];

    r.nmProduto = item[colnf::DescricaoFornecedor].left(40);
    r.dsProdutoNota = r.nmProduto;
    r.vlPreco = r.vlAtacado = r.vlPrecoNovo = r.vlAtacadoNovo = preco;
    r.dsUnidade = unidadeDoItem(item[colnf::uCom]);
    r.nrIpi = numCelula(item, colnf::pIPI);
    r.cdFabricante = gtin.compare(SemGtin, Qt::CaseInsensitive) == 0 ? QString() : gtin;
    r.dsCodTributacao = tributacao.isEmpty() ? QStringLiteral("01") : tributacao.left(2);
    r.vlCompra = zv::arredondaFormatado(unitario - descontoUnitario, 2);
    r.dtCompra = r.dtAlteracao = r.dtCadastro = o.hoje;
    r.nrFrete = numCelula(item, colnf::vFrete);
    r.vlCustoMedio = r.nrCustofinal_a = r.nrCustofinal_v = r.nrCustoAquisicao = unitario;
    r.dsAtivo = true;
    r.dsReferencia = item[colnf::CodFornecedor].left(20);
    r.nrOutrosImpostos = zv::arredondaFormatado(o.aliquotaSimples * 100, 2);
    r.nrCustoFixo = o.custoFixo;
    r.dsMercosul = item[colnf::NCM].trimmed();
    const QString cst = item[colnf::CST].trimmed();
    r.dsSituacaoTributaria = !cst.isEmpty() ? cst
                           : o.tpEmpresa.trimmed().toUpper() == QLatin1String("S") ? QStringLiteral("0900")
                                                                                   : QStringLiteral("090");
    r.nrIcmsSub = numCelula(item, colnf::pICMSST);
    r.cdOperador = o.usuario;
    r.MVAST = numCelula(item, colnf::pMVAST);
    r.dsTIPO_ITEM = o.tipoItem;
    r.dsIPPT = QStringLiteral("T");
    r.TP_PROD = QStringLiteral("G");
    r.IND_MED = QString();
    r.cdANP = item[colnf::cProdANP].trimmed();
    return r;
}

ResultadoCadastroItem cadastraProdutoDoItem(const QSqlDatabase& principal, const QSqlDatabase& mestre,
                                            const ItemNotaImportada& item, const OpcoesCadastroItem& o)
{
    const bool mesmoBanco = zv::db::identidade(principal) == zv::db::identidade(mestre);
    const QString codigoFornecedor = item[colnf::Chave].trimmed();
    ResultadoCadastroItem res;
    // A code another station linked since the form was filled gets no second product.
    if (!TCodigoFornecedor::existe(principal, o.cdFornecedor, codigoFornecedor).isEmpty()) {
        TCodigoFornecedor link(principal);
        link.codigo_fornecedor = o.cdFornecedor;
        link.codigo_produto_fornecedor = codigoFornecedor;
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Alterado, link.registro());
    }

    zv::cadprodutos::DadosGravacao d;
    d.registro = registroDoItem(item, o);
    d.opcoes.usuario = o.usuario;
    d.promocaoVarejo = d.promocaoAtacado = d.registro.vlPreco;
    d.usuario = o.usuario;
    d.registro.cdPessoa = ConfirmarFornecedor(principal, o.cdFornecedor.toInt());
    d.registro.cdPessoa_1 = BuscarDiverso(principal);

    // On another database the classification is the store's: written on the main connection first.
    std::optional<int> ncm;
    if (!mesmoBanco) {
        zv::db::Transacao tp(principal);
        ncm = classificacao(tp, d.registro.dsMercosul, o.tpEmpresa);
        tp.confirma();
    }
    {
        zv::db::Transacao t(mestre);
        // A unit registered in another case ("KG" for the invoice's "kg") is the same unit: the
        // product takes it as registered.
        if (const std::optional<QString> registrada = TDAOUnidade::registrada(mestre, d.registro.dsUnidade)) {
            d.registro.dsUnidade = *registrada;
        } else {
            TDAOUnidade::Insere(t, d.registro.dsUnidade, d.registro.dsUnidade + QLatin1Char('.'), 0, 0);
            res.unidadeNova = true;
        }
        d.registro.cdGrupo = grupoConsumo(t);
        d.registro.cdSubGrupo = subgrupoConsumo(t, d.registro.cdGrupo);
        if (mesmoBanco)
            ncm = classificacao(t, d.registro.dsMercosul, o.tpEmpresa);
        d.registro.cdClassificacaoFiscal = ncm;
        res.cdProduto = zv::cadprodutos::gravaProdutoNovo(principal, mestre, d);
        if (mesmoBanco) {
            // One database: the link and the event row commit with the product (on the master's
            // connection, which holds the write transaction).
            vincula(mestre, o.cdFornecedor, res.cdProduto, codigoFornecedor);
            registraEvento(mestre, res.cdProduto, o.usuario);
        }
        t.confirma();
    }
    if (!mesmoBanco) {
        // The store's own rows, once the product is stored in the master.
        vincula(principal, o.cdFornecedor, res.cdProduto, codigoFornecedor);
        registraEvento(principal, res.cdProduto, o.usuario);
    }
    return res;
}

} // namespace zv::recebimento::codfornecedor
