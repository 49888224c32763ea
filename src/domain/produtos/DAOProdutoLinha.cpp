// The product row's one column map and its writes, with the companions a product save writes
// along (the promotion row, the additional codes, the service unit). Every operation runs in the
// caller's open transaction.
#include "domain/produtos/DAOProduto.h"

#include "domain/produtos/NumerosProduto.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

#include <functional>

using zv::db::Consulta;
using zv::db::Transacao;

namespace {

// ---- values as the columns take them and give them back ----

QVariant valorColuna(const QString& v) { return v; }
QVariant valorColuna(const std::optional<QString>& v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::QString)); }
QVariant valorColuna(int v) { return v; }
QVariant valorColuna(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int)); }
QVariant valorColuna(double v) { return v; }
QVariant valorColuna(bool v) { return v ? 1 : 0; }
QVariant valorColuna(const QDate& v) { return v.isValid() ? QVariant(v) : QVariant(QMetaType(QMetaType::QDate)); }

void deColuna(const QVariant& v, QString& m) { m = v.toString(); }
void deColuna(const QVariant& v, std::optional<QString>& m) { m = v.isNull() ? std::nullopt : std::optional<QString>(v.toString()); }
void deColuna(const QVariant& v, int& m) { m = v.toInt(); }
void deColuna(const QVariant& v, std::optional<int>& m) { m = v.isNull() ? std::nullopt : std::optional<int>(v.toInt()); }
void deColuna(const QVariant& v, double& m) { m = v.toDouble(); }
void deColuna(const QVariant& v, bool& m) { m = v.toInt() != 0; }
void deColuna(const QVariant& v, QDate& m) { m = v.isNull() ? QDate() : zv::db::momentoDe(v).date(); }

struct ColunaProduto {
    QString nome;
    std::function<QVariant(const TLinhaProduto&)> valor;
    std::function<void(TLinhaProduto&, const QVariant&)> le;
};

#define ZV_COLUNA(membro)                                                                                  \
    ColunaProduto                                                                                          \
    {                                                                                                      \
        QStringLiteral(#membro), [](const TLinhaProduto& p) { return valorColuna(p.membro); },             \
            [](TLinhaProduto& p, const QVariant& v) { deColuna(v, p.membro); }                             \
    }

// The columns of Produto the saves write, in the registry's insert order.
const QList<ColunaProduto>& mapa()
{
    static const QList<ColunaProduto> lista = {
        ZV_COLUNA(cdProduto), ZV_COLUNA(nmProduto), ZV_COLUNA(dsProdutoNota), ZV_COLUNA(nrQtdreal),
        ZV_COLUNA(nrQtdContab), ZV_COLUNA(nrQtdMinima), ZV_COLUNA(nrQtdMaxima), ZV_COLUNA(vlPreco),
        ZV_COLUNA(vlPrecoNovo), ZV_COLUNA(vlAtacado), ZV_COLUNA(vlAtacadoNovo), ZV_COLUNA(dsUnidade),
        ZV_COLUNA(cdGrupo), ZV_COLUNA(nrIpi), ZV_COLUNA(nrIcms), ZV_COLUNA(nrMargem), ZV_COLUNA(nrMargemAtacado),
        ZV_COLUNA(cdFabricante), ZV_COLUNA(dsCodTributacao), ZV_COLUNA(vlCompra), ZV_COLUNA(cdPessoa),
        ZV_COLUNA(dtCompra), ZV_COLUNA(dsPrateleira), ZV_COLUNA(nrFrete), ZV_COLUNA(nrPeso), ZV_COLUNA(nrPesoBruto),
        ZV_COLUNA(dsEmbalagem), ZV_COLUNA(vlCustoMedio),
        // "S"/"N"
        ColunaProduto{QStringLiteral("dsAtivo"),
                      [](const TLinhaProduto& p) { return QVariant(p.dsAtivo ? QStringLiteral("S") : QStringLiteral("N")); },
                      [](TLinhaProduto& p, const QVariant& v) { p.dsAtivo = v.toString() == QLatin1String("S"); }},
        ZV_COLUNA(dsReferencia), ZV_COLUNA(nrReducao), ZV_COLUNA(cdPessoa_1), ZV_COLUNA(nrOutrosImpostos),
        ZV_COLUNA(nrCustoFixo), ZV_COLUNA(cdCodigoDic), ZV_COLUNA(dsMercosul), ZV_COLUNA(cdClassificacaoFiscal),
        ZV_COLUNA(dsSituacaoTributaria), ZV_COLUNA(dtAlteracao), ZV_COLUNA(nrIcmsSub), ZV_COLUNA(dsEspecificacao),
        ZV_COLUNA(cdSubGrupo), ZV_COLUNA(cdOperador), ZV_COLUNA(nrMarkup_A), ZV_COLUNA(nrDiasValidade),
        ZV_COLUNA(PesoVariado), ZV_COLUNA(nrMarkup_V), ZV_COLUNA(dtCadastro), ZV_COLUNA(nrCustofinal_a),
        ZV_COLUNA(nrCustoFinal_A_antes), ZV_COLUNA(nrCustofinal_v), ZV_COLUNA(nrCustoFinal_V_Antes),
        ZV_COLUNA(nrCustoAquisicao), ZV_COLUNA(Margteorica), ZV_COLUNA(MVAST), ZV_COLUNA(MVASTRET), ZV_COLUNA(cdGEAP),
        ZV_COLUNA(cdUnimed), ZV_COLUNA(cdSaoLucas), ZV_COLUNA(cdSus), ZV_COLUNA(cdSimpro), ZV_COLUNA(cdANP),
        ZV_COLUNA(cdAnvisa), ZV_COLUNA(codigoRegistroMS), ZV_COLUNA(dsTIPO_ITEM), ZV_COLUNA(dsIPPT), ZV_COLUNA(TP_PROD),
        ZV_COLUNA(IND_MED), ZV_COLUNA(cdIPI), ZV_COLUNA(dsStIPI), ZV_COLUNA(FlagMvast), ZV_COLUNA(dsCFOPD),
        ZV_COLUNA(dsCFOPF), ZV_COLUNA(dsCFOPEntD), ZV_COLUNA(dsCFOPEntF), ZV_COLUNA(nrRedIcmsCompra), ZV_COLUNA(DISTRED),
        ZV_COLUNA(vlCustoAvulso), ZV_COLUNA(dsOcultarLote), ZV_COLUNA(dsICMSCombatePobreza),
        ZV_COLUNA(impressoraComanda), ZV_COLUNA(dsPromocao), ZV_COLUNA(dsPromocaoVarejo),
        ZV_COLUNA(cdNutricionalBalanca), ZV_COLUNA(codPedidoOnline), ZV_COLUNA(ExcluirProdutoFidelidade),
        ZV_COLUNA(nrQtdAtacarejo), ZV_COLUNA(PrecoMaxConsumidor), ZV_COLUNA(cEAN), ZV_COLUNA(AtivoApp),
        ZV_COLUNA(dsCaminho), ZV_COLUNA(nrMargem_V_Antes), ZV_COLUNA(nrMargem_A_Antes), ZV_COLUNA(vlCompra_Antes),
        ZV_COLUNA(nrMarkup_V_Antes), ZV_COLUNA(nrMarkup_A_Antes),
    };
    return lista;
}

#undef ZV_COLUNA

// The map's entry of a column, whatever the case of its name; zv::Erro for a column the map lacks
// (a fault of the program, never of the data).
const ColunaProduto& colunaDoMapa(const QString& nome)
{
    for (const ColunaProduto& c : mapa())
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return c;
    throw zv::Erro(QStringLiteral("Coluna de produto desconhecida: %1").arg(nome));
}

bool contem(const QStringList& lista, const QString& nome) { return lista.contains(nome, Qt::CaseInsensitive); }

// An empty text, a null or a number below 1: the value an update may leave to the stored one.
bool valorVazio(const QVariant& v)
{
    if (v.isNull())
        return true;
    if (v.typeId() == QMetaType::QString)
        return v.toString().isEmpty();
    return v.toDouble() < 1;
}

} // namespace

const QStringList& TDAOProduto::ColunasProduto()
{
    static const QStringList nomes = [] {
        QStringList l;
        for (const ColunaProduto& c : mapa())
            l << c.nome;
        return l;
    }();
    return nomes;
}

QList<std::pair<QString, QVariant>> TDAOProduto::ValoresLinha(const TLinhaProduto& p, const QStringList& colunas)
{
    QList<std::pair<QString, QVariant>> valores;
    for (const QString& nome : colunas) {
        const ColunaProduto& c = colunaDoMapa(nome);
        valores.append({c.nome, c.valor(p)});
    }
    return valores;
}

void TDAOProduto::InsereLinha(Transacao& t, const TLinhaProduto& p, const QStringList& colunas)
{
    const auto valores = ValoresLinha(p, colunas);
    zv::dominio::verificaNumerosProduto(valores);
    QStringList nomes, marcas;
    for (const auto& v : valores) {
        nomes << v.first;
        marcas << QLatin1Char(':') + v.first;
    }
    Consulta q(t.db(), QStringLiteral("INSERT INTO Produto (%1) VALUES (%2)")
                           .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    for (const auto& [nome, valor] : valores)
        q.param(nome, valor);
    q.executa();
}

bool TDAOProduto::AlteraLinha(Transacao& t, const TLinhaProduto& p, int codigoAnterior, const TEscritaProduto& e)
{
    const auto valores = ValoresLinha(p, e.colunas);
    zv::dominio::verificaNumerosProduto(valores);
    QStringList sets;
    // Every right-hand side reads the row as it was: the previous final costs move to "_antes".
    if (e.custosParaAntes)
        sets << QStringLiteral("nrCustoFinal_A_antes = nrCustofinal_a") << QStringLiteral("nrCustoFinal_V_Antes = nrCustofinal_v");
    for (const auto& v : valores)
        sets << (contem(e.mantidasSeVazias, v.first)
                     ? QStringLiteral("%1 = COALESCE(:%1, %1)").arg(v.first)
                     : QStringLiteral("%1 = :%1").arg(v.first));
    Consulta q(t.db(), QStringLiteral("UPDATE Produto SET %1 WHERE cdProduto = :codigoAnterior_").arg(sets.join(QStringLiteral(", "))));
    for (const auto& [nome, valor] : valores) {
        if (contem(e.mantidasSeVazias, nome) && valorVazio(valor))
            q.param(nome, QVariant(valor.metaType()));
        else
            q.param(nome, valor);
    }
    q.param(QStringLiteral("codigoAnterior_"), codigoAnterior);
    q.executa();
    return q.linhasAfetadas() > 0;
}

std::optional<TLinhaProduto> TDAOProduto::LeLinha(const QSqlDatabase& db, int cdProduto)
{
    Consulta q(db, QStringLiteral("SELECT %1 FROM Produto WHERE cdProduto = :codigo").arg(ColunasProduto().join(QStringLiteral(", "))));
    q.executa({{"codigo", cdProduto}});
    if (!q.proxima())
        return std::nullopt;
    TLinhaProduto p;
    for (const ColunaProduto& c : mapa())
        c.le(p, q.valor(c.nome));
    return p;
}

int TDAOProduto::ProximoCodigo(Transacao& t)
{
    return int(zv::db::proximaChave(t.db(), QStringLiteral("Produto"), QStringLiteral("cdProduto")));
}

void TDAOProduto::GaranteUnidadeServico(Transacao& t)
{
    zv::db::executa(t.db(), QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado) "
                                           "VALUES (:dsUnidade, :dsDescricaoUnidade, 0) ON CONFLICT DO NOTHING"),
                    {{"dsUnidade", QStringLiteral("SER")}, {"dsDescricaoUnidade", QStringLiteral("Serviços")}});
}

void TDAOProduto::InserePromocaoInativa(Transacao& t, int cdProduto, double precoVarejo, double precoAtacado)
{
    zv::db::executa(t.db(),
                    QStringLiteral("INSERT INTO ItePromocao (cdProduto, vlPreco, dtInicio, dtFim, dsPromocao, vlAtacado, "
                                   "dtInicioAtacado, dtFimAtacado, dsPromocaoAtacado) VALUES (:codigo, :PRECO, NULL, NULL, "
                                   "'N', :PRECO_A, NULL, NULL, 'N')"),
                    {{"codigo", cdProduto}, {"PRECO", precoVarejo}, {"PRECO_A", precoAtacado}});
}

void TDAOProduto::GravaCodigosAdicionais(Transacao& t, int cdProduto, const QStringList& codigos)
{
    const QSqlDatabase& db = t.db();
    zv::db::executa(db, QStringLiteral("DELETE FROM CodAdicional WHERE cdProduto = :CDPRODUTO"), {{"CDPRODUTO", cdProduto}});
    for (const QString& codigo : codigos)
        zv::db::executa(db, QStringLiteral("INSERT INTO CodAdicional (cdAdicional, cdProduto) VALUES (:CDADICIONAL, :CDPRODUTO)"),
                        {{"CDADICIONAL", codigo}, {"CDPRODUTO", cdProduto}});
}
