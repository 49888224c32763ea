#include "products/tela/RegistroProduto.h"

#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "domain/produtos/NumerosProduto.h"
#include "frame/session/ColunasConfiguracao.h"

#include <QSqlRecord>
#include <cmath>

namespace zv::cadprodutos {

namespace {

QVariant texto(const std::optional<QString>& t) { return t ? QVariant(*t) : QVariant(QMetaType(QMetaType::QString)); }
QVariant inteiro(const std::optional<int>& n) { return n ? QVariant(*n) : QVariant(QMetaType(QMetaType::Int)); }
QVariant data(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }
QVariant sn(bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); }
QVariant bit(bool b) { return b ? 1 : 0; }

// One column of the row: its name, the parameter of the insert and of the update, and how the
// update treats it.
enum class Atualizacao { Mesma, Mantida, SoEstoque, SoMargemTeorica, Antes };
struct Campo {
    const char* coluna;
    const char* parametro;   // insert
    const char* parametroAlt; // update (nullptr: the insert's)
    Atualizacao regra = Atualizacao::Mesma;
    QVariant (*valor)(const TRegistroProduto&) = nullptr;
};

#define V(expr) [](const TRegistroProduto& r) -> QVariant { return expr; }

// The 91 columns in the insert's order.
const QList<Campo>& campos()
{
    static const QList<Campo> lista = {
        {"cdProduto", "codigo", "CDPRODUTO", Atualizacao::Mesma, V(r.cdProduto)},
        {"nmProduto", "descricao", nullptr, Atualizacao::Mesma, V(r.nmProduto)},
        {"dsProdutoNota", "descricaonota", nullptr, Atualizacao::Mesma, V(r.dsProdutoNota)},
        {"nrQtdreal", "QtdReal", "NrQtdReal", Atualizacao::SoEstoque, V(r.nrQtdreal)},
        {"nrQtdContab", "QtdContab", nullptr, Atualizacao::SoEstoque, V(r.nrQtdContab)},
        {"nrQtdMinima", "QtdMinima", nullptr, Atualizacao::Mesma, V(r.nrQtdMinima)},
        {"nrQtdMaxima", "QtdMaxima", nullptr, Atualizacao::Mesma, V(r.nrQtdMaxima)},
        {"vlPreco", "Pre_Venda", nullptr, Atualizacao::Mesma, V(r.vlPreco)},
        {"vlPrecoNovo", "vlPrecoNovo", nullptr, Atualizacao::Mesma, V(r.vlPrecoNovo)},
        {"vlAtacado", "VLATACADO", nullptr, Atualizacao::Mesma, V(r.vlAtacado)},
        {"vlAtacadoNovo", "vlAtacadoNovo", nullptr, Atualizacao::Mesma, V(r.vlAtacadoNovo)},
        {"dsUnidade", "Unidade", nullptr, Atualizacao::Mesma, V(r.dsUnidade)},
        {"cdGrupo", "Cod_Grupo", nullptr, Atualizacao::Mesma, V(r.cdGrupo)},
        {"nrIpi", "IPI", nullptr, Atualizacao::Mesma, V(r.nrIpi)},
        {"nrIcms", "ICMS_Cred", nullptr, Atualizacao::Mesma, V(r.nrIcms)},
        {"nrMargem", "Margem", nullptr, Atualizacao::Mesma, V(r.nrMargem)},
        {"nrMargemAtacado", "MargemAtacado", nullptr, Atualizacao::Mesma, V(r.nrMargemAtacado)},
        {"cdFabricante", "Cod_Barras", nullptr, Atualizacao::Mesma, V(r.cdFabricante)},
        {"dsCodTributacao", "Aliquota_Tributacao", nullptr, Atualizacao::Mesma, V(r.dsCodTributacao)},
        {"vlCompra", "Pre_Compra", nullptr, Atualizacao::Mesma, V(r.vlCompra)},
        {"cdPessoa", "Cod_Fornecedor", nullptr, Atualizacao::Mesma, V(inteiro(r.cdPessoa))},
        {"dtCompra", "DT_Compra", nullptr, Atualizacao::Mesma, V(data(r.dtCompra))},
        {"dsPrateleira", "Prateleira", nullptr, Atualizacao::Mesma, V(r.dsPrateleira)},
        {"nrFrete", "Frete", nullptr, Atualizacao::Mesma, V(r.nrFrete)},
        {"nrPeso", "Peso", nullptr, Atualizacao::Mesma, V(r.nrPeso)},
        {"nrPesoBruto", "nrPesoBruto", "PesoBruto", Atualizacao::Mesma, V(r.nrPesoBruto)},
        {"dsEmbalagem", "Embalagem", nullptr, Atualizacao::Mesma, V(r.dsEmbalagem)},
        {"vlCustoMedio", "Custo_Medio", nullptr, Atualizacao::Mesma, V(r.vlCustoMedio)},
        {"dsAtivo", "FL_Ativo", nullptr, Atualizacao::Mesma, V(sn(r.dsAtivo))},
        {"dsReferencia", "Referencia", nullptr, Atualizacao::Mesma, V(r.dsReferencia)},
        {"nrReducao", "Reducao", nullptr, Atualizacao::Mesma, V(r.nrReducao)},
        {"cdPessoa_1", "Cod_Fabricante", nullptr, Atualizacao::Mesma, V(inteiro(r.cdPessoa_1))},
        {"nrOutrosImpostos", "Outros_Impostos", nullptr, Atualizacao::Mesma, V(r.nrOutrosImpostos)},
        {"nrCustoFixo", "Custo_Fixo", nullptr, Atualizacao::Mesma, V(r.nrCustoFixo)},
        {"cdCodigoDic", "Cod_DIC", nullptr, Atualizacao::Mesma, V(r.cdCodigoDic)},
        {"dsMercosul", "Cod_Mercosul", nullptr, Atualizacao::Mesma, V(r.dsMercosul)},
        {"cdClassificacaoFiscal", "cdClFiscal", nullptr, Atualizacao::Mesma, V(inteiro(r.cdClassificacaoFiscal))},
        {"dsSituacaoTributaria", "Cod_CST", nullptr, Atualizacao::Mesma, V(r.dsSituacaoTributaria)},
        {"dtAlteracao", "DATA", nullptr, Atualizacao::Mesma, V(data(r.dtAlteracao))},
        {"nrIcmsSub", "Icms_Substituto", nullptr, Atualizacao::Mesma, V(r.nrIcmsSub)},
        {"dsEspecificacao", "Memo", nullptr, Atualizacao::Mesma, V(r.dsEspecificacao)},
        {"cdSubGrupo", "SUBGRUPO", nullptr, Atualizacao::Mesma, V(inteiro(r.cdSubGrupo))},
        {"cdOperador", "CD", nullptr, Atualizacao::Mesma, V(r.cdOperador)},
        {"nrMarkup_A", "MARKUP_A", nullptr, Atualizacao::Mesma, V(r.nrMarkup_A)},
        {"nrDiasValidade", "nrDiasValidade", nullptr, Atualizacao::Mesma, V(r.nrDiasValidade)},
        {"PesoVariado", "PesoVariado", nullptr, Atualizacao::Mesma, V(bit(r.PesoVariado))},
        {"nrMarkup_V", "MARKUP_V", nullptr, Atualizacao::Mesma, V(r.nrMarkup_V)},
        {"dtCadastro", "dtCadastro", nullptr, Atualizacao::Mantida, V(data(r.dtCadastro))},
        {"nrCustofinal_a", "nrCustofinal_a", nullptr, Atualizacao::Mesma, V(r.nrCustofinal_a)},
        {"nrCustoFinal_A_antes", "nrCustoFinal_A_antes", nullptr, Atualizacao::Antes, V(r.nrCustofinal_a)},
        {"nrCustofinal_v", "nrCustofinal_v", nullptr, Atualizacao::Mesma, V(r.nrCustofinal_v)},
        {"nrCustoFinal_V_Antes", "nrCustoFinal_V_Antes", nullptr, Atualizacao::Antes, V(r.nrCustofinal_v)},
        {"nrCustoAquisicao", "nrCustoAquisicao", nullptr, Atualizacao::Mesma, V(r.nrCustoAquisicao)},
        {"Margteorica", "Margteorica", nullptr, Atualizacao::SoMargemTeorica, V(r.Margteorica)},
        {"MVAST", "MVAST", nullptr, Atualizacao::Mesma, V(r.MVAST)},
        {"MVASTRET", "MVASTRET", nullptr, Atualizacao::Mesma, V(r.MVASTRET)},
        {"cdGEAP", "cdGEAP", nullptr, Atualizacao::Mesma, V(r.cdGEAP)},
        {"cdUnimed", "cdUnimed", nullptr, Atualizacao::Mesma, V(r.cdUnimed)},
        {"cdSaoLucas", "cdSaoLucas", nullptr, Atualizacao::Mesma, V(r.cdSaoLucas)},
        {"cdSus", "cdSus", nullptr, Atualizacao::Mesma, V(r.cdSus)},
        {"cdSimpro", "cdSimpro", nullptr, Atualizacao::Mesma, V(r.cdSimpro)},
        {"cdANP", "cdANP", nullptr, Atualizacao::Mesma, V(r.cdANP)},
        {"cdAnvisa", "anvisa", nullptr, Atualizacao::Mesma, V(r.cdAnvisa)},
        {"codigoRegistroMS", "codigoRegistroMS", nullptr, Atualizacao::Mesma, V(r.codigoRegistroMS)},
        {"dsTIPO_ITEM", "DSTIPO_ITEM", nullptr, Atualizacao::Mesma, V(texto(r.dsTIPO_ITEM))},
        {"dsIPPT", "DS_IPPT", nullptr, Atualizacao::Mesma, V(texto(r.dsIPPT))},
        {"TP_PROD", "TP_PROD", nullptr, Atualizacao::Mesma, V(texto(r.TP_PROD))},
        {"IND_MED", "IND_MED", nullptr, Atualizacao::Mesma, V(texto(r.IND_MED))},
        {"cdIPI", "CDIPI", nullptr, Atualizacao::Mesma, V(texto(r.cdIPI))},
        {"dsStIPI", "DSSTIPI", nullptr, Atualizacao::Mesma, V(texto(r.dsStIPI))},
        {"FlagMvast", "FlagMvast", nullptr, Atualizacao::Mesma, V(sn(r.FlagMvast))},
        {"dsCFOPD", "dsCFOPD", nullptr, Atualizacao::Mesma, V(r.dsCFOPD)},
        {"dsCFOPF", "dsCFOPF", nullptr, Atualizacao::Mesma, V(r.dsCFOPF)},
        {"dsCFOPEntD", "dsCFOPEntD", nullptr, Atualizacao::Mesma, V(r.dsCFOPEntD)},
        {"dsCFOPEntF", "dsCFOPEntF", nullptr, Atualizacao::Mesma, V(r.dsCFOPEntF)},
        {"nrRedIcmsCompra", "nrRedIcmsCompra", nullptr, Atualizacao::Mesma, V(r.nrRedIcmsCompra)},
        {"DISTRED", "DISTRED", nullptr, Atualizacao::Mesma, V(r.DISTRED)},
        {"vlCustoAvulso", "vlCustoAvulso", nullptr, Atualizacao::Mesma, V(r.vlCustoAvulso)},
        {"dsOcultarLote", "dsOcultarLote", nullptr, Atualizacao::Mesma, V(bit(r.dsOcultarLote))},
        {"dsICMSCombatePobreza", "dsICMSCombatePobreza", nullptr, Atualizacao::Mesma, V(bit(r.dsICMSCombatePobreza))},
        {"impressoraComanda", "impressoraComanda", nullptr, Atualizacao::Mesma, V(texto(r.impressoraComanda))},
        {"dsPromocao", nullptr, nullptr, Atualizacao::Mantida, V(QStringLiteral("N"))},
        {"dsPromocaoVarejo", nullptr, nullptr, Atualizacao::Mantida, V(QStringLiteral("N"))},
        {"cdNutricionalBalanca", "cdNutricionalBalanca", nullptr, Atualizacao::Mesma, V(texto(r.cdNutricionalBalanca))},
        {"codPedidoOnline", "codPedidoOnline", nullptr, Atualizacao::Mesma, V(inteiro(r.codPedidoOnline))},
        {"ExcluirProdutoFidelidade", "ExcluirProdutoFidelidade", nullptr, Atualizacao::Mesma,
         V(bit(r.ExcluirProdutoFidelidade))},
        {"nrQtdAtacarejo", "nrQtdAtacarejo", nullptr, Atualizacao::Mesma, V(r.nrQtdAtacarejo)},
        {"PrecoMaxConsumidor", "PrecoMaxConsumidor", nullptr, Atualizacao::Mesma, V(r.PrecoMaxConsumidor)},
        {"cEAN", "cEAN", nullptr, Atualizacao::Mesma, V(r.cEAN)},
        {"AtivoApp", "ATIVOAPP", nullptr, Atualizacao::Mesma, V(bit(r.AtivoApp))},
        {"dsCaminho", "dsCaminho", nullptr, Atualizacao::Mesma, V(r.dsCaminho)},
    };
    return lista;
}

#undef V

// Every declared column of Produto, as the schema spells it: PostgreSQL answers names in lower
// case, and the snapshot names them as declared on both engines.
const QStringList& colunasDeclaradas()
{
    static const QStringList outras = {
        QStringLiteral("tipoComposicao"), QStringLiteral("qtdFabricada"), QStringLiteral("nrRendimento"),
        QStringLiteral("vlCompra_Antes"), QStringLiteral("nrMargem_V_Antes"), QStringLiteral("nrMargem_A_Antes"),
        QStringLiteral("nrMarkup_V_Antes"), QStringLiteral("nrMarkup_A_Antes"), QStringLiteral("NaoCreditarIcmsCompra"),
        QStringLiteral("Fator_Compra"), QStringLiteral("ETIQUETA_IMP"), QStringLiteral("dsPisCofins"),
        QStringLiteral("nrqtdpromocao"), QStringLiteral("nrTR"), QStringLiteral("nrIR")};
    static const QStringList todas = [] {
        QStringList l;
        for (const Campo& c : campos())
            l << QString::fromLatin1(c.coluna);
        return l + outras;
    }();
    return todas;
}

// The folded copies the product search keeps are not part of the product's data.
bool colunaDeBusca(const QString& nome)
{
    static const QStringList busca = {QStringLiteral("dsNomeBusca"), QStringLiteral("dsReferenciaBusca"),
                                      QStringLiteral("cdCodigoDicBusca"), QStringLiteral("dsPrateleiraBusca")};
    for (const QString& b : busca)
        if (nome.compare(b, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString declarada(const QString& nome)
{
    for (const QString& c : colunasDeclaradas())
        if (c.compare(nome, Qt::CaseInsensitive) == 0)
            return c;
    return nome;
}

} // namespace

// --- Per-field rules ---

double numeroTela(const QString& texto)
{
    double v = 0;
    if (!zv::configuracao::leDecimal(texto, v) || !std::isfinite(v))
        return 0;
    return v;
}

int inteiroOuZero(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

int grupoDe(const QString& texto) { return inteiroOuZero(texto.left(4)); }

namespace {
std::optional<QString> codigoDe(int indice, std::initializer_list<const char*> codigos)
{
    if (indice < 0 || indice >= int(codigos.size()))
        return std::nullopt;
    return QString::fromLatin1(*(codigos.begin() + indice));
}
} // namespace

std::optional<QString> codigoTipoItem(int indice)
{
    return codigoDe(indice, {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "99", ""});
}
std::optional<QString> codigoIndicadorProducao(int indice) { return codigoDe(indice, {"T", "P"}); }
std::optional<QString> codigoTipoMedicamento(int indice) { return codigoDe(indice, {"S", "G", "E", ""}); }
std::optional<QString> codigoReferenciaST(int indice) { return codigoDe(indice, {"T", "A", "N", "P", "U", ""}); }
std::optional<QString> codigoImpressoraComanda(int indice) { return codigoDe(indice, {"N", "L", "B", "C"}); }

std::optional<QString> textoOuNulo(const QString& texto)
{
    return texto.isEmpty() ? std::nullopt : std::optional<QString>(texto);
}

TRegistroProduto normaliza(TRegistroProduto r, const OpcoesGravacao& o, bool insercao)
{
    r.nmProduto = r.nmProduto.toUpper();
    r.dsProdutoNota = r.dsProdutoNota.toUpper();
    r.dsReferencia = r.dsReferencia.toUpper();
    if (!o.informarRemarcacao) {
        r.vlPrecoNovo = r.vlPreco;
        r.vlAtacadoNovo = r.vlAtacado;
    }
    if (o.servico && insercao)
        r.dsUnidade = QStringLiteral("SER");
    if (!r.cdClassificacaoFiscal)
        r.dsMercosul.clear();
    r.cdOperador = o.usuario;
    if (!o.campoSusVisivel)
        r.cdSus = QString::number(o.usuario);
    return r;
}

// --- Writes ---

int proximoCodigo(const QSqlDatabase& db)
{
    return int(zv::db::proximaChave(db, QStringLiteral("Produto"), QStringLiteral("cdProduto")));
}

namespace {

// Every number of the row, refused (naming its field) before the transaction when no column can
// take it.
void verificaNumeros(const TRegistroProduto& r)
{
    QList<std::pair<QString, QVariant>> valores;
    for (const Campo& c : campos())
        valores.append({QString::fromLatin1(c.coluna), c.valor(r)});
    zv::dominio::verificaNumerosProduto(valores);
}

} // namespace

void insere(const QSqlDatabase& db, const TRegistroProduto& registro, const OpcoesGravacao& o)
{
    const TRegistroProduto r = normaliza(registro, o, true);
    verificaNumeros(r);
    QStringList colunas, valores;
    for (const Campo& c : campos()) {
        colunas << QString::fromLatin1(c.coluna);
        valores << (c.parametro ? QLatin1Char(':') + QString::fromLatin1(c.parametro) : QStringLiteral("'N'"));
    }
    zv::db::Transacao t(db);
    zv::db::Consulta q(db, QStringLiteral("INSERT INTO Produto (") + colunas.join(QStringLiteral(", "))
                               + QStringLiteral(") VALUES (") + valores.join(QStringLiteral(", ")) + QLatin1Char(')'));
    for (const Campo& c : campos())
        if (c.parametro)
            q.param(QString::fromLatin1(c.parametro), c.valor(r));
    q.executa();
    t.confirma();
}

bool altera(const QSqlDatabase& db, const TRegistroProduto& registro, int codigoAnterior, const OpcoesGravacao& o)
{
    const TRegistroProduto r = normaliza(registro, o, false);
    verificaNumeros(r);
    QStringList sets;
    QList<const Campo*> ligados;
    for (const Campo& c : campos()) {
        const QString coluna = QString::fromLatin1(c.coluna);
        const QString parametro = QString::fromLatin1(c.parametroAlt ? c.parametroAlt : c.parametro);
        switch (c.regra) {
        case Atualizacao::Mantida: continue;
        case Atualizacao::SoEstoque:
            if (!o.estoqueEditavel)
                continue;
            break;
        case Atualizacao::SoMargemTeorica:
            if (!o.margemTeoricaVisivel)
                continue;
            break;
        case Atualizacao::Antes:
            continue; // below, before anything else reads the row's values
        case Atualizacao::Mesma: break;
        }
        sets << coluna + QStringLiteral(" = :") + parametro;
        ligados << &c;
    }
    // Every right-hand side reads the row as it was: the previous final costs move to "_antes".
    sets.prepend(QStringLiteral("nrCustoFinal_V_Antes = nrCustofinal_v"));
    sets.prepend(QStringLiteral("nrCustoFinal_A_antes = nrCustofinal_a"));
    zv::db::Transacao t(db);
    zv::db::Consulta q(db, QStringLiteral("UPDATE Produto SET ") + sets.join(QStringLiteral(", "))
                               + QStringLiteral(" WHERE cdProduto = :CODIGO"));
    for (const Campo* c : ligados)
        q.param(QString::fromLatin1(c->parametroAlt ? c->parametroAlt : c->parametro), c->valor(r));
    q.param(QStringLiteral("CODIGO"), codigoAnterior);
    q.executa();
    const bool mudou = q.linhasAfetadas() > 0;
    t.confirma();
    return mudou;
}

void garanteUnidadeServico(const QSqlDatabase& db)
{
    zv::db::executa(db, QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado) "
                                       "VALUES (:dsUnidade, :dsDescricaoUnidade, 0) ON CONFLICT DO NOTHING"),
                    {{"dsUnidade", QStringLiteral("SER")}, {"dsDescricaoUnidade", QStringLiteral("Serviços")}});
}

void inserePromocao(const QSqlDatabase& db, int cdProduto, double precoVarejo, double precoAtacado)
{
    zv::db::executa(db,
                    QStringLiteral("INSERT INTO ItePromocao (cdProduto, vlPreco, dtInicio, dtFim, dsPromocao, vlAtacado, "
                                   "dtInicioAtacado, dtFimAtacado, dsPromocaoAtacado) VALUES (:codigo, :PRECO, NULL, NULL, "
                                   "'N', :PRECO_A, NULL, NULL, 'N')"),
                    {{"codigo", cdProduto}, {"PRECO", precoVarejo}, {"PRECO_A", precoAtacado}});
}

void gravaCodigosAdicionais(const QSqlDatabase& db, int cdProduto, const QStringList& celulas)
{
    zv::db::Transacao t(db);
    zv::db::executa(db, QStringLiteral("DELETE FROM CodAdicional WHERE cdProduto = :CDPRODUTO"), {{"CDPRODUTO", cdProduto}});
    int gravados = 0;
    for (const QString& celula : celulas) {
        const QString codigo = celula.trimmed().left(20);
        if (codigo.isEmpty())
            continue;
        if (++gravados > 7)
            break;
        zv::db::executa(db, QStringLiteral("INSERT INTO CodAdicional (cdAdicional, cdProduto) VALUES (:CDADICIONAL, :CDPRODUTO)"),
                        {{"CDADICIONAL", codigo}, {"CDPRODUTO", cdProduto}});
    }
    t.confirma();
}

std::optional<TRegistroProduto> le(const QSqlDatabase& db, int cdProduto)
{
    QStringList colunas;
    for (const Campo& c : campos())
        colunas << QString::fromLatin1(c.coluna);
    zv::db::Consulta q(db, QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", "))
                               + QStringLiteral(" FROM Produto WHERE cdProduto = :codigo"));
    q.executa({{"codigo", cdProduto}});
    if (!q.proxima())
        return std::nullopt;
    const auto v = [&](const char* c) { return q.valor(QString::fromLatin1(c)); };
    const auto s = [&](const char* c) { return v(c).toString(); };
    const auto d = [&](const char* c) { return v(c).toDouble(); };
    const auto i = [&](const char* c) { return v(c).toInt(); };
    const auto b = [&](const char* c) { return v(c).toInt() != 0; };
    const auto oi = [&](const char* c) { return v(c).isNull() ? std::nullopt : std::optional<int>(v(c).toInt()); };
    const auto os = [&](const char* c) { return v(c).isNull() ? std::nullopt : std::optional<QString>(v(c).toString()); };
    const auto dt = [&](const char* c) { return v(c).isNull() ? QDate() : zv::db::momentoDe(v(c)).date(); };
    TRegistroProduto r;
    r.cdProduto = i("cdProduto");
    r.nmProduto = s("nmProduto");
    r.dsProdutoNota = s("dsProdutoNota");
    r.nrQtdreal = d("nrQtdreal");
    r.nrQtdContab = d("nrQtdContab");
    r.nrQtdMinima = d("nrQtdMinima");
    r.nrQtdMaxima = d("nrQtdMaxima");
    r.vlPreco = d("vlPreco");
    r.vlPrecoNovo = d("vlPrecoNovo");
    r.vlAtacado = d("vlAtacado");
    r.vlAtacadoNovo = d("vlAtacadoNovo");
    r.dsUnidade = s("dsUnidade");
    r.cdGrupo = i("cdGrupo");
    r.nrIpi = d("nrIpi");
    r.nrIcms = d("nrIcms");
    r.nrMargem = d("nrMargem");
    r.nrMargemAtacado = d("nrMargemAtacado");
    r.cdFabricante = s("cdFabricante");
    r.dsCodTributacao = s("dsCodTributacao");
    r.vlCompra = d("vlCompra");
    r.cdPessoa = oi("cdPessoa");
    r.dtCompra = dt("dtCompra");
    r.dsPrateleira = s("dsPrateleira");
    r.nrFrete = d("nrFrete");
    r.nrPeso = d("nrPeso");
    r.nrPesoBruto = d("nrPesoBruto");
    r.dsEmbalagem = s("dsEmbalagem");
    r.vlCustoMedio = d("vlCustoMedio");
    r.dsAtivo = s("dsAtivo") == QLatin1String("S");
    r.dsReferencia = s("dsReferencia");
    r.nrReducao = d("nrReducao");
    r.cdPessoa_1 = oi("cdPessoa_1");
    r.nrOutrosImpostos = d("nrOutrosImpostos");
    r.nrCustoFixo = d("nrCustoFixo");
    r.cdCodigoDic = s("cdCodigoDic");
    r.dsMercosul = s("dsMercosul");
    r.cdClassificacaoFiscal = oi("cdClassificacaoFiscal");
    r.dsSituacaoTributaria = s("dsSituacaoTributaria");
    r.dtAlteracao = dt("dtAlteracao");
    r.nrIcmsSub = d("nrIcmsSub");
    r.dsEspecificacao = s("dsEspecificacao");
    r.cdSubGrupo = oi("cdSubGrupo");
    r.cdOperador = i("cdOperador");
    r.nrMarkup_A = d("nrMarkup_A");
    r.nrDiasValidade = i("nrDiasValidade");
    r.PesoVariado = b("PesoVariado");
    r.nrMarkup_V = d("nrMarkup_V");
    r.dtCadastro = dt("dtCadastro");
    r.nrCustofinal_a = d("nrCustofinal_a");
    r.nrCustofinal_v = d("nrCustofinal_v");
    r.nrCustoAquisicao = d("nrCustoAquisicao");
    r.Margteorica = d("Margteorica");
    r.MVAST = d("MVAST");
    r.MVASTRET = d("MVASTRET");
    r.cdGEAP = s("cdGEAP");
    r.cdUnimed = s("cdUnimed");
    r.cdSaoLucas = s("cdSaoLucas");
    r.cdSus = s("cdSus");
    r.cdSimpro = s("cdSimpro");
    r.cdANP = s("cdANP");
    r.cdAnvisa = s("cdAnvisa");
    r.codigoRegistroMS = s("codigoRegistroMS");
    r.dsTIPO_ITEM = os("dsTIPO_ITEM");
    r.dsIPPT = os("dsIPPT");
    r.TP_PROD = os("TP_PROD");
    r.IND_MED = os("IND_MED");
    r.cdIPI = os("cdIPI");
    r.dsStIPI = os("dsStIPI");
    r.FlagMvast = s("FlagMvast") == QLatin1String("S");
    r.dsCFOPD = s("dsCFOPD");
    r.dsCFOPF = s("dsCFOPF");
    r.dsCFOPEntD = s("dsCFOPEntD");
    r.dsCFOPEntF = s("dsCFOPEntF");
    r.nrRedIcmsCompra = d("nrRedIcmsCompra");
    r.DISTRED = d("DISTRED");
    r.vlCustoAvulso = d("vlCustoAvulso");
    r.dsOcultarLote = b("dsOcultarLote");
    r.dsICMSCombatePobreza = b("dsICMSCombatePobreza");
    r.impressoraComanda = os("impressoraComanda");
    r.cdNutricionalBalanca = os("cdNutricionalBalanca");
    r.codPedidoOnline = oi("codPedidoOnline");
    r.ExcluirProdutoFidelidade = b("ExcluirProdutoFidelidade");
    r.nrQtdAtacarejo = d("nrQtdAtacarejo");
    r.PrecoMaxConsumidor = d("PrecoMaxConsumidor");
    r.cEAN = s("cEAN");
    r.AtivoApp = b("AtivoApp");
    r.dsCaminho = s("dsCaminho");
    return r;
}

std::optional<ExtrasProduto> leExtras(const QSqlDatabase& db, int cdProduto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT dsCaminho, dsEspecificacao, cdOperador, cdGeap, cdUnimed, cdSaoLucas, cdSus, "
                                          "cdSimpro, cdAnvisa, codigoRegistroMS, dtAlteracao, cdANP, nrDiasValidade "
                                          "FROM Produto WHERE cdProduto = :codigo"));
    q.executa({{"codigo", cdProduto}});
    if (!q.proxima())
        return std::nullopt;
    const auto s = [&](const char* c) { return q.valor(QString::fromLatin1(c)).toString(); };
    ExtrasProduto e;
    e.dsCaminho = s("dsCaminho");
    e.dsEspecificacao = s("dsEspecificacao");
    e.cdOperador = q.valor(QStringLiteral("cdOperador")).toInt();
    e.cdGeap = s("cdGeap");
    e.cdUnimed = s("cdUnimed");
    e.cdSaoLucas = s("cdSaoLucas");
    e.cdSus = s("cdSus");
    e.cdSimpro = s("cdSimpro");
    e.cdAnvisa = s("cdAnvisa");
    e.codigoRegistroMS = s("codigoRegistroMS");
    const QVariant alteracao = q.valor(QStringLiteral("dtAlteracao"));
    e.dtAlteracao = alteracao.isNull() ? QDate() : zv::db::momentoDe(alteracao).date();
    e.cdANP = s("cdANP");
    e.nrDiasValidade = q.valor(QStringLiteral("nrDiasValidade")).toInt();
    return e;
}

QStringList codigosAdicionais(const QSqlDatabase& db, int cdProduto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdAdicional FROM CodAdicional WHERE cdProduto = :codigo ORDER BY cdAdicional DESC"));
    q.executa({{"codigo", cdProduto}});
    QStringList r;
    while (q.proxima())
        r << q.valor(0).toString();
    return r;
}

QString snapshotXml(const QSqlDatabase& db, int cdProduto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT * FROM Produto WHERE cdProduto = :CDPRODUTO"));
    q.executa({{"CDPRODUTO", cdProduto}});
    if (!q.proxima())
        return {};
    const QSqlRecord r = q.registro();
    QString xml = QStringLiteral("<Root><row>");
    for (int i = 0; i < r.count(); ++i) {
        const QString nome = declarada(r.fieldName(i));
        if (r.isNull(i) || colunaDeBusca(nome))
            continue;
        QString valor;
        const QVariant v = r.value(i);
        switch (v.typeId()) {
        case QMetaType::QDate: valor = v.toDate().toString(Qt::ISODate); break;
        case QMetaType::QDateTime: valor = v.toDateTime().toString(Qt::ISODate); break;
        case QMetaType::Double: valor = QString::number(v.toDouble(), 'g', 15); break;
        default: valor = v.toString(); break;
        }
        xml += QLatin1Char('<') + nome + QLatin1Char('>') + valor.toHtmlEscaped() + QStringLiteral("</") + nome + QLatin1Char('>');
    }
    xml += QStringLiteral("</row></Root>");
    return xml;
}

} // namespace zv::cadprodutos
