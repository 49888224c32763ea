// Every write of Produto: the row's one column map with its insert and update, the changes a
// caller describes by columns, and the named writes grouped by the data they change (prices and
// costs, stock, label and file columns, tax codes, group and composition, activity and removal),
// with the companions a product save writes along (the additional codes, the units).
#include "domain/produtos/DAOProduto.h"

#include "domain/classificacao/DAOUnidade.h"
#include "domain/comum/Dominio.h"
#include "domain/produtos/DAOLote.h"
#include "domain/produtos/NumerosProduto.h"
#include "domain/produtos/ProdutoAlterado.h"
#include "domain/produtos/TravaProdutos.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Lote.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

#include <QHash>
#include <algorithm>
#include <functional>

using zv::db::Consulta;
using zv::db::Transacao;
using zv::dominio::conexao;

namespace {

// ---- values as the columns take them and give them back ----

QVariant valorColuna(const QString& v) { return v; }
// An absent optional becomes a null that still carries its type, text here and integer in the
// overload below. A plain QString goes out as its own text instead, so an empty text and a missing
// one stay apart only in optional members.
QVariant valorColuna(const std::optional<QString>& v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::QString)); }
QVariant valorColuna(int v) { return v; }
QVariant valorColuna(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int)); }
QVariant valorColuna(double v) { return v; }
// A flag is stored as the integer 1 or 0, and its reader further down takes a nonzero number as
// true. dsAtivo is the exception and brings its own conversion in the map.
QVariant valorColuna(bool v) { return v ? 1 : 0; }
// An invalid date is written as a null, and the date reader turns a null back into an invalid
// QDate, so a missing date survives a read followed by a write.
QVariant valorColuna(const QDate& v) { return v.isValid() ? QVariant(v) : QVariant(QMetaType(QMetaType::QDate)); }

// The overloads for plain members use Qt's conversions, where a null gives an empty text or 0. A
// member that must tell a null from those values has to be an optional, whose overload keeps the
// difference.
void deColuna(const QVariant& v, QString& m) { m = v.toString(); }
void deColuna(const QVariant& v, std::optional<QString>& m) { m = v.isNull() ? std::nullopt : std::optional<QString>(v.toString()); }
void deColuna(const QVariant& v, int& m) { m = v.toInt(); }
void deColuna(const QVariant& v, std::optional<int>& m) { m = v.isNull() ? std::nullopt : std::optional<int>(v.toInt()); }
void deColuna(const QVariant& v, double& m) { m = v.toDouble(); }
void deColuna(const QVariant& v, bool& m) { m = v.toInt() != 0; }
// Only the day is kept; a time of day in the column is dropped.
void deColuna(const QVariant& v, QDate& m) { m = v.isNull() ? QDate() : zv::db::momentoDe(v).date(); }

// One column of the row, tied to its member in both directions: valor gives what a write binds and
// le fills the member from what was read. Since both sit in one entry, the insert, the update, the
// read and the copies cannot disagree on how a column is represented.
struct ColunaProduto {
    // Used as the column name and also as the placeholder name in the statements, so it must be a
    // plain identifier.
    QString nome;
    std::function<QVariant(const TLinhaProduto&)> valor;
    std::function<void(TLinhaProduto&, const QVariant&)> le;
};

// Builds an entry from the member's name alone. The name is turned into text for the SQL, so a
// member must be spelled as its column and renaming one renames the column in the statements. The
// member's type picks the valorColuna and deColuna overloads; a column stored in another form
// needs an entry written by hand, as dsAtivo has.
#define ZV_COLUNA_PRODUTO(membro)                                                                                  \
    ColunaProduto                                                                                          \
    {                                                                                                      \
        QStringLiteral(#membro), [](const TLinhaProduto& p) { return valorColuna(p.membro); },             \
            [](TLinhaProduto& p, const QVariant& v) { deColuna(v, p.membro); }                             \
    }

// The columns of Produto the saves write, in the registry's insert order.
const QList<ColunaProduto>& mapa()
{
    // Built on the first call and never changed afterwards, so references to its entries stay
    // valid. A column added here is also selected by LeLinha and listed by ColunasProduto; one
    // missing here is refused by the writes that go through ValoresLinha.
    static const QList<ColunaProduto> lista = {
        ZV_COLUNA_PRODUTO(cdProduto), ZV_COLUNA_PRODUTO(nmProduto), ZV_COLUNA_PRODUTO(dsProdutoNota), ZV_COLUNA_PRODUTO(nrQtdreal),
        ZV_COLUNA_PRODUTO(nrQtdContab), ZV_COLUNA_PRODUTO(nrQtdMinima), ZV_COLUNA_PRODUTO(nrQtdMaxima), ZV_COLUNA_PRODUTO(vlPreco),
        ZV_COLUNA_PRODUTO(vlPrecoNovo), ZV_COLUNA_PRODUTO(vlAtacado), ZV_COLUNA_PRODUTO(vlAtacadoNovo), ZV_COLUNA_PRODUTO(dsUnidade),
        ZV_COLUNA_PRODUTO(cdGrupo), ZV_COLUNA_PRODUTO(nrIpi), ZV_COLUNA_PRODUTO(nrIcms), ZV_COLUNA_PRODUTO(nrMargem), ZV_COLUNA_PRODUTO(nrMargemAtacado),
        ZV_COLUNA_PRODUTO(cdFabricante), ZV_COLUNA_PRODUTO(dsCodTributacao), ZV_COLUNA_PRODUTO(vlCompra), ZV_COLUNA_PRODUTO(cdPessoa),
        ZV_COLUNA_PRODUTO(dtCompra), ZV_COLUNA_PRODUTO(dsPrateleira), ZV_COLUNA_PRODUTO(nrFrete), ZV_COLUNA_PRODUTO(nrPeso), ZV_COLUNA_PRODUTO(nrPesoBruto),
        ZV_COLUNA_PRODUTO(dsEmbalagem), ZV_COLUNA_PRODUTO(vlCustoMedio),
        // "S"/"N"
        ColunaProduto{QStringLiteral("dsAtivo"),
                      [](const TLinhaProduto& p) { return QVariant(p.dsAtivo ? QStringLiteral("S") : QStringLiteral("N")); },
                      [](TLinhaProduto& p, const QVariant& v) { p.dsAtivo = v.toString() == QLatin1String("S"); }},
        ZV_COLUNA_PRODUTO(dsReferencia), ZV_COLUNA_PRODUTO(nrReducao), ZV_COLUNA_PRODUTO(cdPessoa_1), ZV_COLUNA_PRODUTO(nrOutrosImpostos),
        ZV_COLUNA_PRODUTO(nrCustoFixo), ZV_COLUNA_PRODUTO(cdCodigoDic), ZV_COLUNA_PRODUTO(dsMercosul), ZV_COLUNA_PRODUTO(cdClassificacaoFiscal),
        ZV_COLUNA_PRODUTO(dsSituacaoTributaria), ZV_COLUNA_PRODUTO(dtAlteracao), ZV_COLUNA_PRODUTO(nrIcmsSub), ZV_COLUNA_PRODUTO(dsEspecificacao),
        ZV_COLUNA_PRODUTO(cdSubGrupo), ZV_COLUNA_PRODUTO(cdOperador), ZV_COLUNA_PRODUTO(nrMarkup_A), ZV_COLUNA_PRODUTO(nrDiasValidade),
        ZV_COLUNA_PRODUTO(PesoVariado), ZV_COLUNA_PRODUTO(nrMarkup_V), ZV_COLUNA_PRODUTO(dtCadastro), ZV_COLUNA_PRODUTO(nrCustofinal_a),
        ZV_COLUNA_PRODUTO(nrCustoFinal_A_antes), ZV_COLUNA_PRODUTO(nrCustofinal_v), ZV_COLUNA_PRODUTO(nrCustoFinal_V_Antes),
        ZV_COLUNA_PRODUTO(nrCustoAquisicao), ZV_COLUNA_PRODUTO(Margteorica), ZV_COLUNA_PRODUTO(MVAST), ZV_COLUNA_PRODUTO(MVASTRET), ZV_COLUNA_PRODUTO(cdGEAP),
        ZV_COLUNA_PRODUTO(cdUnimed), ZV_COLUNA_PRODUTO(cdSaoLucas), ZV_COLUNA_PRODUTO(cdSus), ZV_COLUNA_PRODUTO(cdSimpro), ZV_COLUNA_PRODUTO(cdANP),
        ZV_COLUNA_PRODUTO(cdAnvisa), ZV_COLUNA_PRODUTO(codigoRegistroMS), ZV_COLUNA_PRODUTO(dsTIPO_ITEM), ZV_COLUNA_PRODUTO(dsIPPT), ZV_COLUNA_PRODUTO(TP_PROD),
        ZV_COLUNA_PRODUTO(IND_MED), ZV_COLUNA_PRODUTO(cdIPI), ZV_COLUNA_PRODUTO(dsStIPI), ZV_COLUNA_PRODUTO(FlagMvast), ZV_COLUNA_PRODUTO(dsCFOPD),
        ZV_COLUNA_PRODUTO(dsCFOPF), ZV_COLUNA_PRODUTO(dsCFOPEntD), ZV_COLUNA_PRODUTO(dsCFOPEntF), ZV_COLUNA_PRODUTO(nrRedIcmsCompra), ZV_COLUNA_PRODUTO(DISTRED),
        ZV_COLUNA_PRODUTO(vlCustoAvulso), ZV_COLUNA_PRODUTO(dsOcultarLote), ZV_COLUNA_PRODUTO(dsICMSCombatePobreza),
        ZV_COLUNA_PRODUTO(impressoraComanda), ZV_COLUNA_PRODUTO(dsPromocao), ZV_COLUNA_PRODUTO(dsPromocaoVarejo),
        ZV_COLUNA_PRODUTO(cdNutricionalBalanca), ZV_COLUNA_PRODUTO(codPedidoOnline), ZV_COLUNA_PRODUTO(ExcluirProdutoFidelidade),
        ZV_COLUNA_PRODUTO(nrQtdAtacarejo), ZV_COLUNA_PRODUTO(PrecoMaxConsumidor), ZV_COLUNA_PRODUTO(cEAN), ZV_COLUNA_PRODUTO(AtivoApp),
        ZV_COLUNA_PRODUTO(dsCaminho), ZV_COLUNA_PRODUTO(nrMargem_V_Antes), ZV_COLUNA_PRODUTO(nrMargem_A_Antes), ZV_COLUNA_PRODUTO(vlCompra_Antes),
        ZV_COLUNA_PRODUTO(nrMarkup_V_Antes), ZV_COLUNA_PRODUTO(nrMarkup_A_Antes),
    };
    // Handed out by reference, so walking the map on each read or write copies none of its
    // functions.
    return lista;
}

#undef ZV_COLUNA_PRODUTO

// The map's entry of a column, whatever the case of its name; zv::Erro for a column the map lacks
// (a fault of the program, never of the data).
const ColunaProduto& colunaDoMapa(const QString& nome)
{
    // The caller receives the entry itself and with it the map's spelling of the name: a request
    // for "NMPRODUTO" yields nmProduto.
    for (const ColunaProduto& c : mapa())
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return c;
    // Thrown while the values are being gathered, before a statement exists, so a misspelled
    // column never reaches the database.
    throw zv::Erro(QStringLiteral("Coluna de produto desconhecida: %1").arg(nome));
}

// Case is ignored here as in colunaDoMapa, so a caller's list need not match the map's spelling.
bool contem(const QStringList& lista, const QString& nome) { return lista.contains(nome, Qt::CaseInsensitive); }

// An empty text, a null or a number below 1: the value an update may leave to the stored one.
bool valorVazio(const QVariant& v)
{
    if (v.isNull())
        return true;
    // Text is judged by its length alone, before the numeric test: a text "0" is a value and is
    // kept, while a number 0 counts as empty.
    if (v.typeId() == QMetaType::QString)
        return v.toString().isEmpty();
    // So 0, 0.5 and -3 count as empty and 1 does not. A column where a fraction below 1 is a real
    // value should not be listed in mantidasSeVazias, because the update would keep the stored
    // number instead.
    return v.toDouble() < 1;
}

} // namespace

// The column names in the map's order, gathered once. A caller that wants the whole row passes
// this list to the methods that take colunas, and LeLinha selects with it.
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

// Pairs each requested column with the value a statement binds for it, in the order asked for
// rather than the map's. The names come back in the map's spelling, and an unknown one throws.
// Repeated names are not removed, so a list with a duplicate would name the column twice in the
// SQL.
QList<std::pair<QString, QVariant>> TDAOProduto::ValoresLinha(const TLinhaProduto& p, const QStringList& colunas)
{
    QList<std::pair<QString, QVariant>> valores;
    for (const QString& nome : colunas) {
        const ColunaProduto& c = colunaDoMapa(nome);
        valores.append({c.nome, c.valor(p)});
    }
    return valores;
}

// Writes only the listed columns and leaves the others to the table's defaults. With cdProduto and
// nmProduto listed, the text becomes INSERT INTO Produto (cdProduto, nmProduto) VALUES
// (:cdProduto, :nmProduto).
void TDAOProduto::InsereLinha(Transacao& t, const TLinhaProduto& p, const QStringList& colunas)
{
    const auto valores = ValoresLinha(p, colunas);
    // Numbers and texts are checked on the very values that will be bound, before the statement is
    // built.
    zv::dominio::verificaNumerosProduto(valores);
    zv::dominio::verificaTextosProduto(valores);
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

// Updates the row found by codigoAnterior, not by p.cdProduto, so a save that lists cdProduto can
// give the product a new code. At least one assignment is needed, from e.colunas or from
// custosParaAntes, or the SET clause would be empty. With custosParaAntes on, the two "antes"
// columns must not also be listed, as they would be assigned twice. Returns false when no row has
// the old code.
bool TDAOProduto::AlteraLinha(Transacao& t, const TLinhaProduto& p, int codigoAnterior, const TEscritaProduto& e)
{
    const auto valores = ValoresLinha(p, e.colunas);
    zv::dominio::verificaNumerosProduto(valores);
    zv::dominio::verificaTextosProduto(valores);
    QStringList sets;
    // Every right-hand side reads the row as it was: the previous final costs move to "_antes".
    if (e.custosParaAntes)
        sets << QStringLiteral("nrCustoFinal_A_antes = nrCustofinal_a") << QStringLiteral("nrCustoFinal_V_Antes = nrCustofinal_v");
    // A column in mantidasSeVazias falls back to its stored value when its parameter is null. If
    // nrPeso is listed there and holds 2.5 in the row, a new value of 0 is bound as null and 2.5
    // stays, while a new value of 3 replaces it.
    for (const auto& v : valores)
        sets << (contem(e.mantidasSeVazias, v.first)
                     ? QStringLiteral("%1 = COALESCE(:%1, %1)").arg(v.first)
                     : QStringLiteral("%1 = :%1").arg(v.first));
    Consulta q(t.db(), QStringLiteral("UPDATE Produto SET %1 WHERE cdProduto = :codigoAnterior_").arg(sets.join(QStringLiteral(", "))));
    for (const auto& [nome, valor] : valores) {
        // The null is given the type of the value it replaces, so the parameter inside COALESCE
        // still has the column's kind of type.
        if (contem(e.mantidasSeVazias, nome) && valorVazio(valor))
            q.param(nome, QVariant(valor.metaType()));
        else
            q.param(nome, valor);
    }
    // The trailing underscore keeps this placeholder apart from :cdProduto, which carries the new
    // code when that column is being written.
    q.param(QStringLiteral("codigoAnterior_"), codigoAnterior);
    q.executa();
    return q.linhasAfetadas() > 0;
}

// Runs assignments the caller wrote as SQL text. The texts in atribuicoes and filtro go into the
// statement as they stand, so data belongs in valores, bound by placeholder. The filter is
// appended after the code condition and must therefore begin with its own AND. Unlike AlteraLinha,
// nothing here checks numbers or texts, so the caller does that first. False means that no row met
// both the code and the filter.
bool TDAOProduto::AlteraColunas(const QSqlDatabase& db, int cdProduto, const TAtribuicoesProduto& a)
{
    // Both texts are filled in by a single call to arg, so a percent sign followed by a digit
    // inside the assignments is not taken for a marker.
    Consulta q(db, QStringLiteral("UPDATE Produto SET %1 WHERE cdProduto = :cdProdutoAlterado_%2")
                       .arg(a.atribuicoes.join(QStringLiteral(", ")), a.filtro.isEmpty() ? QString() : QLatin1Char(' ') + a.filtro));
    for (const auto& [nome, valor] : a.valores)
        q.param(nome, valor);
    // Named differently from the column, so the assignments may use :cdProduto for themselves.
    q.param(QStringLiteral("cdProdutoAlterado_"), cdProduto);
    q.executa();
    return q.linhasAfetadas() > 0;
}

// The batch form of AlteraColunas: the assignments and the filter are shared, while each line
// brings its own product code as the key and its own placeholder values. BaixarEstoques shows how
// such a line is filled.
void TDAOProduto::AlteraColunasEmLote(const QSqlDatabase& db, const QString& atribuicoes, const QString& filtro,
                                      const std::vector<zv::db::LinhaAtualizacao>& linhas)
{
    zv::db::atualizaEmLote(db, QStringLiteral("Produto"), QStringLiteral("cdProduto"), atribuicoes, filtro, linhas);
}

// Reads the mapped columns of one product, or gives nullopt when the code has no row. It is a
// plain SELECT that takes no lock, so a save based on this row must compare again under a lock, as
// GravaCopia does.
std::optional<TLinhaProduto> TDAOProduto::LeLinha(const QSqlDatabase& db, int cdProduto)
{
    Consulta q(db, QStringLiteral("SELECT %1 FROM Produto WHERE cdProduto = :codigo").arg(ColunasProduto().join(QStringLiteral(", "))));
    q.executa({{"codigo", cdProduto}});
    if (!q.proxima())
        return std::nullopt;
    TLinhaProduto p;
    // Values are fetched by column name, so the order of the SELECT does not matter to the
    // reading.
    for (const ColunaProduto& c : mapa())
        c.le(p, q.valor(c.nome));
    return p;
}

// Holds the values in the same form the writes bind them, so a copy made on loading and one made
// on saving can be compared column by column.
zv::db::Colunas TDAOProduto::CopiaLinha(const TLinhaProduto& p, const QStringList& colunas)
{
    zv::db::Colunas copia;
    for (const auto& [nome, valor] : ValoresLinha(p, colunas))
        copia.insert(nome, valor);
    return copia;
}

// Saves only what the user changed. It works out the changed columns, locks and rereads the row,
// lets confereCopia compare the stored values with the loaded copy, writes, and then confirms that
// the records named by the changed columns still exist. The result carries the changed columns and
// the row's values from before the write. The values in comAlteracao are written only along with a
// real change, and lidas names further columns the caller wants back in guardado.
TDAOProduto::TGravacaoCopia TDAOProduto::GravaCopia(Transacao& t, int cdProduto, const zv::db::CopiaCarregada& carregada,
                                                    const zv::db::Colunas& novo, const QString& registro,
                                                    const zv::db::Colunas& comAlteracao, const QStringList& lidas)
{
    const QSqlDatabase& db = t.db();
    const QString custoA = QStringLiteral("nrCustofinal_a"), custoV = QStringLiteral("nrCustofinal_v");
    const zv::db::Colunas chave{{QStringLiteral("cdProduto"), cdProduto}};
    // Changes are measured against what was shown, when there is such a copy, and otherwise
    // against what was read. A value that merely looked different on display from the stored one
    // is therefore not taken as an edit.
    QStringList colunas = zv::db::colunasAlteradas(carregada.mostrado.isEmpty() ? carregada.lido : carregada.mostrado, novo);
    // The two final costs are read even when unchanged, because they are needed for the "antes"
    // columns further down. Duplicates go, since a caller may list the same columns in lidas.
    colunas << lidas << custoA << custoV;
    colunas.removeDuplicates();
    // The row is locked before it is compared, so another station cannot alter it between the
    // comparison and the update.
    const std::optional<zv::db::Colunas> atual = zv::db::leLinhaTravada(db, QStringLiteral("Produto"), chave, colunas);
    TGravacaoCopia g;
    // This has to come before atual is dereferenced: the optional is empty for a product that is
    // gone, and the next line relies on confereCopia not returning in that case.
    g.alteradas = zv::db::confereCopia(atual, carregada, novo, registro);
    g.guardado = *atual;
    // Without a change nothing is written, neither comAlteracao nor the "antes" costs, but the
    // caller still gets the stored values.
    if (g.alteradas.isEmpty())
        return g;
    // The caller's accompanying values go in first, so a column the user also changed ends with
    // the user's value.
    zv::db::Colunas valores = comAlteracao;
    for (const QString& c : g.alteradas)
        valores.insert(c, novo.value(c));
    // The check covers the accompanying values as well as the user's. The "antes" costs are added
    // after it, since they come from the stored row.
    QList<std::pair<QString, QVariant>> numeros;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        numeros.append({it.key(), it.value()});
    zv::dominio::verificaNumerosProduto(numeros);
    // The final costs the row held before this change.
    valores.insert(QStringLiteral("nrCustoFinal_A_antes"), atual->value(custoA));
    // Inserted last, so it prevails over a value from the caller. If nrCustofinal_v was 12.50 and
    // the user sets 13.00, the "antes" column receives 12.50; if only the name changes, it
    // receives the current cost.
    valores.insert(QStringLiteral("nrCustoFinal_V_Antes"), atual->value(custoV));
    zv::db::atualizaColunas(db, QStringLiteral("Produto"), chave, valores);
    // A group, subgroup, unit or tax code the user chose must still name its record: another station
    // may have deleted it since the choice.
    zv::db::exigeNomeadosExistem(db, QStringLiteral("Produto"), chave, g.alteradas, registro);
    return g;
}

int TDAOProduto::ProximoCodigo(Transacao& t)
{
    return int(zv::db::proximaChave(t.db(), QStringLiteral("Produto"), QStringLiteral("cdProduto")));
}

// Makes sure the unit "SER" exists. A unit already registered keeps its description and fraction
// flag, because the conflict is passed over, so the call can be repeated.
void TDAOProduto::GaranteUnidadeServico(Transacao& t)
{
    zv::db::executa(t.db(), QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado) "
                                           "VALUES (:dsUnidade, :dsDescricaoUnidade, 0) ON CONFLICT DO NOTHING"),
                    {{"dsUnidade", QStringLiteral("SER")}, {"dsDescricaoUnidade", QStringLiteral("Serviços")}});
}

// Replaces the whole list: the stored codes are deleted and the given ones inserted, so an empty
// list clears them. It does not look at what another station stored meanwhile;
// GravaCodigosAdicionaisAlterados is the variant that starts from the loaded list.
void TDAOProduto::GravaCodigosAdicionais(Transacao& t, int cdProduto, const QStringList& codigos)
{
    const QSqlDatabase& db = t.db();
    zv::db::executa(db, QStringLiteral("DELETE FROM CodAdicional WHERE cdProduto = :CDPRODUTO"), {{"CDPRODUTO", cdProduto}});
    for (const QString& codigo : codigos)
        zv::db::executa(db, QStringLiteral("INSERT INTO CodAdicional (cdAdicional, cdProduto) VALUES (:CDADICIONAL, :CDPRODUTO)"),
                        {{"CDADICIONAL", codigo}, {"CDPRODUTO", cdProduto}});
}

void TDAOProduto::GravaCodigosAdicionaisAlterados(Transacao& t, int cdProduto, const QStringList& carregados,
                                                   const QStringList& codigos, const QString& registro)
{
    // The list writer works on rows, so each code becomes a row with the single column
    // cdAdicional, which also serves as its key within the product.
    const auto linhas = [](const QStringList& lista) {
        QList<zv::db::Colunas> l;
        for (const QString& c : lista)
            l.append({{QStringLiteral("cdAdicional"), c}});
        return l;
    };
    const QSqlDatabase& db = t.db();
    zv::db::gravaListaAlterada(db, QStringLiteral("CodAdicional"), {{QStringLiteral("cdProduto"), cdProduto}},
                               {QStringLiteral("cdAdicional")}, linhas(carregados), linhas(codigos), registro);
}

// Returns the unit's text as it is registered, which the caller should store in place of the one
// passed in. An unknown unit is created with its own text plus a full stop as the description, so
// "CX" is described as "CX.".
QString TDAOProduto::GaranteUnidade(Transacao& t, const QString& dsUnidade)
{
    if (const std::optional<QString> registrada = TDAOUnidade::registrada(t.db(), dsUnidade))
        return *registrada;
    // Another station may register the same unit after the lookup above; the conflict clause then
    // leaves that row as it is instead of failing the save.
    zv::db::executa(t.db(),
                    QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) "
                                   "VALUES (:dsUnidade, :dsDescricaoUnidade, 0, NULL) ON CONFLICT DO NOTHING"),
                    {{"dsUnidade", dsUnidade}, {"dsDescricaoUnidade", dsUnidade + QLatin1Char('.')}});
    return dsUnidade;
}

// ---- prices and costs ----

void TDAOProduto::GravaAumentoPreco(Transacao& t, const TAumentoPreco& a, bool remarcacao, const QDate& data)
{
    // Each price is optional and an absent one leaves its columns alone, so the SET clause and the
    // bound values grow together, one pair at a time.
    QStringList sets;
    QList<std::pair<QString, QVariant>> valores;
    if (a.varejo) {
        zv::exigeNumero(*a.varejo, QStringLiteral("Preço de varejo"));
        sets << QStringLiteral("vlPrecoNovo = :vlPrecoNovo");
        valores.append({QStringLiteral("vlPrecoNovo"), *a.varejo});
        // With remarcacao the price is only prepared: a new retail price of 10.00 goes to
        // vlPrecoNovo and vlPreco keeps the price in force. Without it both columns receive 10.00.
        // The wholesale price below follows the same rule.
        if (!remarcacao) {
            sets << QStringLiteral("vlPreco = :vlPreco");
            valores.append({QStringLiteral("vlPreco"), *a.varejo});
        }
    }
    if (a.atacado) {
        zv::exigeNumero(*a.atacado, QStringLiteral("Preço de atacado"));
        sets << QStringLiteral("vlAtacadoNovo = :vlAtacadoNovo");
        valores.append({QStringLiteral("vlAtacadoNovo"), *a.atacado});
        if (!remarcacao) {
            sets << QStringLiteral("vlAtacado = :vlAtacado");
            valores.append({QStringLiteral("vlAtacado"), *a.atacado});
        }
    }
    // The purchase price has no "Novo" column here, so it takes effect at once even with
    // remarcacao.
    if (a.compra) {
        zv::exigeNumero(*a.compra, QStringLiteral("Preço de compra"));
        sets << QStringLiteral("vlCompra = :vlCompra");
        valores.append({QStringLiteral("vlCompra"), *a.compra});
    }
    // With no price given the product is not touched, so dtAlteracao does not move either.
    if (sets.isEmpty())
        return;
    Consulta q(t.db(), QStringLiteral("UPDATE Produto SET %1, dtAlteracao = :DtAlteracao WHERE cdProduto = :cdProduto")
                           .arg(sets.join(QStringLiteral(", "))));
    for (const auto& [nome, valor] : valores)
        q.param(nome, valor);
    q.param(QStringLiteral("DtAlteracao"), data);
    q.param(QStringLiteral("cdProduto"), a.cdProduto);
    q.executa();
}

// Puts one price into force and makes the pending one equal to it, together with the final cost
// the caller gives as the earlier one. The row object is only a carrier: just the columns in
// e.colunas are written, so its untouched members never reach the table. The same pattern serves
// the other short writes built on AlteraLinha.
void TDAOProduto::GravaPrecoRemarcado(Transacao& t, int cdProduto, bool atacado, double preco, double custoFinalAntes)
{
    zv::exigeNumero(preco, atacado ? QStringLiteral("Preço de atacado") : QStringLiteral("Preço de varejo"));
    zv::exigeNumero(custoFinalAntes, QStringLiteral("Custo final"));
    TLinhaProduto p;
    p.cdProduto = cdProduto;
    TEscritaProduto e;
    if (atacado) {
        p.vlAtacado = p.vlAtacadoNovo = preco;
        p.nrCustoFinal_A_antes = custoFinalAntes;
        e.colunas = {QStringLiteral("vlAtacado"), QStringLiteral("vlAtacadoNovo"), QStringLiteral("nrCustoFinal_A_antes")};
    } else {
        p.vlPreco = p.vlPrecoNovo = preco;
        p.nrCustoFinal_V_Antes = custoFinalAntes;
        e.colunas = {QStringLiteral("vlPreco"), QStringLiteral("vlPrecoNovo"), QStringLiteral("nrCustoFinal_V_Antes")};
    }
    AlteraLinha(t, p, cdProduto, e);
}

// Sets the two prices in force and leaves vlPrecoNovo and vlAtacadoNovo alone, so a prepared price
// change stays pending.
void TDAOProduto::RestauraPrecosEmVigor(Transacao& t, int cdProduto, double varejo, double atacado)
{
    zv::exigeNumero(varejo, QStringLiteral("Preço de varejo"));
    zv::exigeNumero(atacado, QStringLiteral("Preço de atacado"));
    TLinhaProduto p;
    p.cdProduto = cdProduto;
    p.vlPreco = varejo;
    p.vlAtacado = atacado;
    AlteraLinha(t, p, cdProduto, {{QStringLiteral("vlPreco"), QStringLiteral("vlAtacado")}, {}});
}

// The previous price comes from the caller and is not read from the row, so anterior must already
// hold the value being replaced.
void TDAOProduto::GravaPrecoCompra(Transacao& t, int cdProduto, double preco, double anterior)
{
    zv::exigeNumero(preco, QStringLiteral("Preço de compra"));
    zv::exigeNumero(anterior, QStringLiteral("Preço de compra anterior"));
    TLinhaProduto p;
    p.cdProduto = cdProduto;
    p.vlCompra = preco;
    p.vlCompra_Antes = anterior;
    AlteraLinha(t, p, cdProduto, {{QStringLiteral("vlCompra_Antes"), QStringLiteral("vlCompra")}, {}});
}

// The lock's condition joins the filters of the two updates, so the rows of both are taken in a
// single pass; a change to one filter belongs in the lock too. Null prices do not satisfy "<= 0"
// and stay null.
void TDAOProduto::CorrigePrecosZerados(Transacao& t)
{
    const QSqlDatabase& db = t.db();
    // The rows in code order first, as every writer of cost takes them.
    zv::dominio::travaProdutosOnde(db, QStringLiteral("vlCompra <= 0 OR vlAtacado <= 0"));
    zv::db::executa(db, QStringLiteral("UPDATE Produto SET vlCompra = :compra WHERE vlCompra <= 0"), {{"compra", 0.10}});
    // The retail price stands in for the missing wholesale price, in force and pending alike: with
    // vlPreco at 8.00, both wholesale columns become 8.00.
    zv::db::executa(db, QStringLiteral("UPDATE Produto SET vlAtacado = vlPreco, vlAtacadoNovo = vlPreco WHERE vlAtacado <= 0"));
}

// Stores freshly calculated costs and makes the "antes" columns equal to them. This differs from
// custosParaAntes, which moves the old costs there: after this call with nrCustofinal_a at 20.00,
// nrCustoFinal_A_antes is 20.00 as well.
void TDAOProduto::GravaCustos(Transacao& t, const TLinhaProduto& p)
{
    TLinhaProduto linha = p;
    linha.nrCustoFinal_A_antes = p.nrCustofinal_a;
    linha.nrCustoFinal_V_Antes = p.nrCustofinal_v;
    TEscritaProduto escrita;
    escrita.colunas = {QStringLiteral("nrCustofinal_v"), QStringLiteral("nrCustofinal_a"), QStringLiteral("nrCustoAquisicao"),
                       QStringLiteral("nrMarkup_A"),     QStringLiteral("nrMarkup_V"),     QStringLiteral("nrMargem"),
                       QStringLiteral("nrMargemAtacado"), QStringLiteral("nrCustoFinal_A_antes"),
                       QStringLiteral("nrCustoFinal_V_Antes")};
    AlteraLinha(t, linha, p.cdProduto, escrita);
}

// Sets the retail and wholesale prices of a group to weight times factor: a weight of 2.5 and a
// factor of 40 give 100 for both. Products with a null, zero or negative weight keep their prices.
// The pending prices and dtAlteracao are not touched, and the result is the number of products
// changed.
int TDAOProduto::AplicaFatorDoGrupo(Transacao& t, int cdGrupo, double fator)
{
    return zv::db::executa(
        t.db(), QStringLiteral("UPDATE Produto SET vlPreco = nrPeso * :fator, vlAtacado = nrPeso * :fator2 WHERE cdGrupo = :grupo AND nrPeso > 0"),
        {{"fator", fator}, {"fator2", fator}, {"grupo", cdGrupo}});
}

void TDAOProduto::AplicaPercentuaisCusto(Transacao& t, const QVariant& outrosImpostos, const QVariant& custoFixo)
{
    // Comparing a null with "<>" is never true in SQL, hence the explicit null tests. Products
    // that already hold both percentages fall outside the condition and are not rewritten.
    zv::db::executa(t.db(),
                    QStringLiteral("UPDATE Produto SET nrOutrosImpostos = :outros, nrCustoFixo = :custo "
                                   // A product never given a value (empty) takes the store's too.
                                   "WHERE nrOutrosImpostos IS NULL OR nrCustoFixo IS NULL "
                                   "OR nrOutrosImpostos <> :outros2 OR nrCustoFixo <> :custo2"),
                    {{"outros", outrosImpostos}, {"custo", custoFixo}, {"outros2", outrosImpostos}, {"custo2", custoFixo}});
}

// ---- stock ----

bool TDAOProduto::MovimentaEstoque(zv::db::Transacao& t, int cdProduto, double quantidade, std::optional<double> vlCompra)
{
    // The quantity is signed: a positive one adds to the stock and a negative one takes from it,
    // on the physical and the accounting quantity alike.
    zv::exigeNumero(quantidade, QStringLiteral("Quantidade"));
    if (vlCompra)
        zv::exigeNumero(*vlCompra, QStringLiteral("Preço de compra"));
    // The change is added in the database, so concurrent sales and productions keep each other's moves.
    const QString novo = QStringLiteral("CAST(ROUND(CAST(COALESCE(%1, 0) + :Q AS NUMERIC), 3) AS DOUBLE PRECISION)");
    // An empty stock counts as 0, so adding 2.5 to a null gives 2.5. Rounding to three decimals in
    // NUMERIC stops binary remainders from piling up: 0.1 plus 0.2 is stored as 0.3.
    QString sql = QStringLiteral("UPDATE Produto SET nrQtdReal = %1, nrQtdContab = %2")
                      .arg(novo.arg(QStringLiteral("nrQtdReal")), novo.arg(QStringLiteral("nrQtdContab")));
    // The purchase price enters the statement only when one is given; otherwise the column is left
    // out rather than set to null.
    if (vlCompra)
        sql += QStringLiteral(", vlCompra = :VLCOMPRA");
    sql += QStringLiteral(" WHERE cdProduto = :CD");
    zv::db::Consulta q(t.db(), sql);
    q.param(QStringLiteral("Q"), quantidade).param(QStringLiteral("CD"), cdProduto);
    if (vlCompra)
        q.param(QStringLiteral("VLCOMPRA"), *vlCompra);
    q.executa();
    // False tells the caller that no product has this code and that no stock moved.
    return q.linhasAfetadas() > 0;
}

bool TDAOProduto::GravaMinimoMaximo(zv::db::Transacao& t, int cdProduto, double minimo, double maximo,
                                    const std::optional<std::pair<double, double>>& lidos, const QString& registro)
{
    zv::exigeNumero(minimo, QStringLiteral("Mínimo"));
    zv::exigeNumero(maximo, QStringLiteral("Máximo"));
    TLinhaProduto p;
    p.cdProduto = cdProduto;
    p.nrQtdMinima = minimo;
    p.nrQtdMaxima = maximo;
    QStringList colunas{QStringLiteral("nrQtdMinima"), QStringLiteral("nrQtdMaxima")};
    // With lidos, the pair the caller had read is compared with the locked row before writing.
    // Without it both limits are written whatever the row holds now.
    if (lidos) {
        // Built before colunas is reassigned, because it takes its names from the original two
        // entries.
        const zv::db::Colunas novo{{colunas[0], minimo}, {colunas[1], maximo}};
        // Only the changed limits remain in the list. If 5 and 20 were read and 5 and 30 are
        // given, only nrQtdMaxima is written.
        colunas = zv::db::confereCopia(
            zv::db::leLinhaTravada(t.db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), cdProduto}}, colunas),
            zv::db::Colunas{{colunas[0], lidos->first}, {colunas[1], lidos->second}}, novo, registro);
        // Nothing to change counts as success, so true here does not mean that a row was written.
        if (colunas.isEmpty())
            return true;
    }
    return AlteraLinha(t, p, cdProduto, {colunas, {}});
}

// Takes the quantity from the physical stock on the shared connection, with no transaction passed
// in. The subtraction happens in the database, without rounding; a null stock stays null, and
// nothing stops the result from going below zero.
void TDAOProduto::BaixarEstoqueFisico(int cdproduto, double quantidade)
{
    zv::exigeNumero(quantidade, QStringLiteral("Quantidade"));
    zv::db::executa(conexao(), QStringLiteral("UPDATE Produto SET nrQtdReal = (nrQtdReal - :nrqtdreal) WHERE cdProduto = :cdproduto"),
                    {{"nrqtdreal", quantidade}, {"cdproduto", cdproduto}});
}

// The accounting counterpart of BaixarEstoqueFisico. Each touches a single column, so a movement
// that affects both stocks needs both calls.
void TDAOProduto::BaixarEstoqueContabil(int cdproduto, double quantidade)
{
    zv::exigeNumero(quantidade, QStringLiteral("Quantidade"));
    zv::db::executa(conexao(),
                    QStringLiteral("UPDATE Produto SET nrQtdContab = (nrQtdContab - :nrqtdContab) WHERE cdProduto = :cdproduto"),
                    {{"nrqtdContab", quantidade}, {"cdproduto", cdproduto}});
}

void TDAOProduto::BaixarEstoques(const QSqlDatabase& db, const QList<QPair<int, double>>& fisico,
                                 const QList<QPair<int, double>>& contabil)
{
    // One statement for all the lines: a product on several lines is decreased once per line, in
    // line order, by a statement of its own for its second line, another for its third... The
    // engine locks the rows in the order of its plan, not of the list: callers running at the same
    // time over shared products lock them first in code order (zv::dominio::travaProdutos).
    const auto baixa = [&db](const QString& coluna, const QList<QPair<int, double>>& linhas) {
        // Each round is one batch in which a product appears at most once. The lines (7, 2), (9,
        // 1), (7, 3) give a first round with products 7 and 9 and a second with 7 alone, so a
        // stock of 10 for product 7 goes to 8 and then to 5.
        std::vector<std::vector<zv::db::LinhaAtualizacao>> rodadas;
        QHash<int, size_t> vezes;
        for (const auto& [cdProduto, quantidade] : linhas) {
            zv::exigeNumero(quantidade, QStringLiteral("Quantidade"));
            // The count before the increment is the index of the round: 0 for a product's first
            // line, 1 for its second.
            const size_t vez = vezes[cdProduto]++;
            if (rodadas.size() <= vez)
                rodadas.resize(vez + 1);
            rodadas[vez].push_back({cdProduto, {{QStringLiteral("qtd"), quantidade}}});
        }
        // An empty list makes no rounds and so runs no statement.
        for (auto& rodada : rodadas) {
            // Sorting within a round leaves each product's own lines in their order, since those
            // are in different rounds.
            std::sort(rodada.begin(), rodada.end(),
                      [](const auto& a, const auto& b) { return a.chave.toInt() < b.chave.toInt(); });
            zv::db::atualizaEmLote(db, QStringLiteral("Produto"), QStringLiteral("cdProduto"),
                                   QStringLiteral("%1 = (%1 - :qtd)").arg(coluna), {}, rodada);
        }
    };
    // The accounting quantities are checked only after the physical decrease has run, so the
    // caller should hold both in one transaction.
    baixa(QStringLiteral("nrQtdReal"), fisico);
    baixa(QStringLiteral("nrQtdContab"), contabil);
}

void TDAOProduto::RetiraEstoqueFisico(const QSqlDatabase& db, const QList<QPair<int, double>>& linhas)
{
    // Stock to three decimals, as the quantity fields allow.
    Consulta estoque(db, QStringLiteral("UPDATE Produto SET nrQtdReal = CAST(ROUND(CAST(nrQtdReal - :nrQtdReal AS NUMERIC), 3) "
                                        "AS DOUBLE PRECISION) WHERE cdProduto = :cdProduto"));
    // The statement is prepared once and run per line, so a product on two lines is decreased
    // twice, with the result rounded each time. A null stock stays null here, unlike in
    // MovimentaEstoque.
    for (const auto& [cdProduto, quantidade] : linhas)
        estoque.executa({{"nrQtdReal", quantidade}, {"cdProduto", cdProduto}});
}

void TDAOProduto::ZeraEstoqueConsumo(Transacao& t)
{
    const QSqlDatabase& db = t.db();
    // The rows in code order first, as every writer of stock takes them.
    zv::dominio::travaProdutosOnde(db, QStringLiteral("dsTIPO_ITEM = :consumo"), {{QStringLiteral("consumo"), QStringLiteral("07")}});
    // The condition is the one used for the lock above, and the two must be changed together.
    zv::db::executa(db,
                    QStringLiteral("UPDATE Produto SET nrQtdReal = :zeroReal, nrQtdContab = :zeroContab "
                                   "WHERE dsTIPO_ITEM = :consumo"),
                    {{"zeroReal", 0.0}, {"zeroContab", 0.0}, {"consumo", QStringLiteral("07")}});
}

// ---- label count and the product file's own columns ----

bool TDAOProduto::SomaEtiquetasImpressas(Transacao& t, int cdProduto, int quantidade)
{
    // The addition is made in the database, so two stations printing at once both count. A counter
    // that is null stays null, and the result says only whether the product exists.
    return zv::db::executa(t.db(),
                           QStringLiteral("UPDATE Produto SET ETIQUETA_IMP = ETIQUETA_IMP + :QTD WHERE cdProduto = :CODIGO"),
                           {{"QTD", quantidade}, {"CODIGO", cdProduto}}) > 0;
}

void TDAOProduto::GravaColunasArquivo(Transacao& t, int cdProduto, const std::optional<QString>& dsPisCofins, int nrqtdpromocao)
{
    // An absent dsPisCofins leaves the stored one as it is instead of clearing it. Neither of
    // these columns is in the map, so AlteraLinha would reject them and they have their own
    // statements.
    if (dsPisCofins)
        zv::db::executa(t.db(), QStringLiteral("UPDATE Produto SET dsPisCofins = :pis, nrqtdpromocao = :qtd WHERE cdProduto = :codigo"),
                        {{"pis", *dsPisCofins}, {"qtd", nrqtdpromocao}, {"codigo", cdProduto}});
    else
        zv::db::executa(t.db(), QStringLiteral("UPDATE Produto SET nrqtdpromocao = :qtd WHERE cdProduto = :codigo"),
                        {{"qtd", nrqtdpromocao}, {"codigo", cdProduto}});
}

// ---- tax codes ----

void TDAOProduto::AplicaMvaDoEstado(Transacao& t, int cdProduto, const QString& uf)
{
    const QSqlDatabase& db = t.db();
    // The result is invalid when the state has no row and null when its rate is empty. Both cases
    // write a null to MVASTRET, so an unknown rate is not mistaken for 0.
    const QVariant mva = zv::db::escalar(db, QStringLiteral("SELECT nrMVA FROM Estado WHERE dsUF = :UF"), {{"UF", uf}});
    zv::db::executa(db,
                    QStringLiteral("UPDATE Produto SET MVASTRET = :MVASTRET WHERE cdProduto = :CODIGO AND "
                                   "dsSituacaoTributaria IN ('060', '0500')"),
                    {{"MVASTRET", mva.isValid() && !mva.isNull() ? QVariant(mva.toDouble()) : QVariant(QMetaType(QMetaType::Double))},
                     {"CODIGO", cdProduto}});
}

void TDAOProduto::RenomeiaNcm(Transacao& t, qint64 cdClassificacao, const QString& anterior, const QString& novo)
{
    // Only this classification's products: a product of another classification with the same NCM,
    // or a service product (whose cdClassificacaoFiscal holds a service code), keeps its text.
    zv::db::executa(t.db(),
                    QStringLiteral("UPDATE Produto SET dsMercosul = :NOVO WHERE cdClassificacaoFiscal = :CODIGO "
                                   "AND dsMercosul = :ANTERIOR"),
                    {{"NOVO", novo}, {"CODIGO", cdClassificacao}, {"ANTERIOR", anterior}});
}

void TDAOProduto::RenomeiaCtm(Transacao& t, const QString& anterior, const QString& novo)
{
    // Unlike RenomeiaNcm, this looks at the text alone, so products of different classifications
    // change together.
    zv::db::executa(t.db(), QStringLiteral("UPDATE Produto SET dsMercosul = :NOVO WHERE dsMercosul = :ANTERIOR"),
                    {{"NOVO", novo}, {"ANTERIOR", anterior}});
}

void TDAOProduto::ReescreveCst(Transacao& t, const QString& deRetencao, const QString& paraRetencao, const QString& paraDemais)
{
    // The codes that count as retention are the given ending behind each origin digit from 0 to 8:
    // an ending of "60" gives "060", "160" and so on up to "860".
    QStringList codigos;
    for (int origem = 0; origem <= 8; ++origem)
        codigos << QString::number(origem) + deRetencao;
    // The first character is kept and the rest replaced. With deRetencao "60", paraRetencao "500"
    // and paraDemais "102", a product with "260" gets "2500" and one with "000" gets "0102". Null
    // and blank codes are skipped, having no first digit to keep. A second run would take the new
    // codes as its input, so this is a one-time conversion per change.
    Consulta q(t.db(),
               QStringLiteral("UPDATE Produto SET dsSituacaoTributaria = CASE WHEN dsSituacaoTributaria %1 "
                              "THEN SUBSTR(dsSituacaoTributaria, 1, 1) || :retencao "
                              "ELSE SUBSTR(dsSituacaoTributaria, 1, 1) || :demais END "
                              "WHERE dsSituacaoTributaria IS NOT NULL AND TRIM(dsSituacaoTributaria) <> :vazio")
                   .arg(zv::db::marcasIn(QStringLiteral("r"), codigos.size())));
    // The names and the number of these parameters must agree with the marks generated above, so
    // both use the prefix "r" and the same list.
    q.paramLista(QStringLiteral("r"), codigos);
    q.executa({{"retencao", paraRetencao}, {"demais", paraDemais}, {"vazio", QStringLiteral("")}});
}

void TDAOProduto::ZeraMva(Transacao& t)
{
    // There is no condition, so every product is set to 0; MVASTRET is a separate column and keeps
    // its value.
    zv::db::executa(t.db(), QStringLiteral("UPDATE Produto SET MVAST = :zero"), {{"zero", 0.0}});
}

// ---- group and composition ----

void TDAOProduto::MudaGrupoDoSubGrupo(Transacao& t, int cdSubGrupo, int grupoAnterior, int grupoNovo)
{
    // The old group is part of the condition, so a product with the same subgroup code under
    // another group is not moved.
    zv::db::executa(t.db(),
                    QStringLiteral("UPDATE Produto SET cdGrupo = :GRUPO WHERE cdGrupo = :GRUPO_OLD AND cdSubGrupo = :CDSUBGRUPO"),
                    {{"GRUPO", grupoNovo}, {"GRUPO_OLD", grupoAnterior}, {"CDSUBGRUPO", cdSubGrupo}});
}

// These three columns live in the Produto row but not in the map, so the composition travels as
// its own copy and not through ValoresLinha.
zv::db::Colunas TDAOProduto::CopiaComposicao(const TComposicaoProduto& c)
{
    return {{QStringLiteral("tipoComposicao"), c.tipoComposicao},
            {QStringLiteral("qtdFabricada"), c.qtdFabricada},
            {QStringLiteral("nrRendimento"), c.nrRendimento}};
}

// One row per ingredient, with qtdFixa already as the 1 or 0 of its column, so that the loaded and
// new lists can be compared value by value.
QList<zv::db::Colunas> TDAOProduto::CopiaItensComposicao(const TComposicaoProduto& c)
{
    QList<zv::db::Colunas> itens;
    for (const TComposicaoProduto::Item& i : c.itens)
        itens.append({{QStringLiteral("cdProdFormula"), i.cdProdFormula},
                      {QStringLiteral("nrQtd"), i.nrQtd},
                      {QStringLiteral("qtdFixa"), i.qtdFixa ? 1 : 0}});
    return itens;
}

void TDAOProduto::GravaComposicaoAlterada(Transacao& t, const TComposicaoProduto& lida, const TComposicaoProduto& mostrada,
                                          const TComposicaoProduto& nova, const QString& registro)
{
    const QSqlDatabase& db = t.db();
    const zv::db::Colunas chave{{QStringLiteral("cdProduto"), nova.cdProduto}};
    // The product's own composition columns are compared with what was read and what was shown,
    // while the ingredient list below is compared only with what was read. The product code comes
    // from nova, so the other two must describe the same product.
    zv::db::gravaAlteracoes(db, QStringLiteral("Produto"), chave,
                            zv::db::CopiaCarregada{CopiaComposicao(lida), CopiaComposicao(mostrada)}, CopiaComposicao(nova),
                            registro);
    zv::db::gravaListaAlterada(db, QStringLiteral("Formula"), chave, {QStringLiteral("cdProdFormula")},
                               CopiaItensComposicao(lida), CopiaItensComposicao(nova), registro);
}

// ---- activity and removal ----

void TDAOProduto::Desativa(Transacao& t, int cdProduto)
{
    // Only dsAtivo is written, as "N"; stock, prices and dtAlteracao stay as they are.
    TLinhaProduto p;
    p.cdProduto = cdProduto;
    p.dsAtivo = false;
    AlteraLinha(t, p, cdProduto, {{QStringLiteral("dsAtivo")}, {}});
}

// The reference check comes before the first DELETE, so a refused product loses nothing. The
// companion rows go next and the product row last, when they no longer point to it. The whole
// sequence belongs to the caller's transaction.
void TDAOProduto::Exclui(Transacao& t, int cdProduto)
{
    const QSqlDatabase& db = t.db();
    // A product still named elsewhere (a launch or pre-sale item, another product's formula, a price
    // table, a batch …: the schema's reference list) stays, and so does everything of it.
    zv::db::exigeSemReferencias(db, QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), cdProduto}});
    // The companions first: branch prices, fiscal-description history, additional codes,
    // promotion, formula, ingredients, FCI number, the similar pairs on either side, the sizes it
    // is sold in, its batches, its last price changes and its cloud change records.
    zv::db::executa(db, QStringLiteral("DELETE FROM iteFilialProduto WHERE cdProduto = :c"), {{"c", cdProduto}});
    zv::db::executa(db, QStringLiteral("DELETE FROM PRODUTO_ALT_SPED WHERE cdProduto = :c"), {{"c", cdProduto}});
    zv::db::executa(db, QStringLiteral("DELETE FROM CodAdicional WHERE cdProduto = :c"), {{"c", cdProduto}});
    RemovePromocao(t, cdProduto);
    zv::db::executa(db, QStringLiteral("DELETE FROM Formula WHERE cdProduto = :c"), {{"c", cdProduto}});
    zv::db::executa(db, QStringLiteral("DELETE FROM IngredienteProduto WHERE cdProduto = :c"), {{"c", cdProduto}});
    zv::db::executa(db, QStringLiteral("DELETE FROM FCI WHERE cdproduto = :c"), {{"c", cdProduto}});
    // A similarity pair may name the product on either side, so both columns are tested, each with
    // its own placeholder.
    zv::db::executa(db, QStringLiteral("DELETE FROM ProdutoSimilar WHERE cdproduto = :c OR cdsimilar = :c2"),
                    {{"c", cdProduto}, {"c2", cdProduto}});
    zv::db::executa(db, QStringLiteral("DELETE FROM IteTamanhoPizza WHERE cdProduto = :c"), {{"c", cdProduto}});
    TDAOLote::excluiDoProduto(db, cdProduto);
    TProdutoAlterado::ExcluiDoProduto(db, cdProduto);
    ExcluiRegistrosNuvem(t, cdProduto);
    zv::db::executa(db, QStringLiteral("DELETE FROM Produto WHERE cdProduto = :CODIGO"), {{"CODIGO", cdProduto}});
}

// Deactivates simple products that have no stock and no recent movement. Both stocks must be
// exactly 0, so a product with a null stock stays active. A document dated on the cut-off day
// itself still protects its products. The null tests in the subqueries matter because a single
// null in a NOT IN list would keep the condition from being true for any product.
void TDAOProduto::DesativaSemMovimentoDesde(Transacao& t, const QDate& corte)
{
    // A product stays active while it is an item of a launch, purchase order, quotation or service
    // call dated on or after the cut-off. Null product codes of those tables never match.
    Consulta q(t.db(), QStringLiteral(
        "UPDATE Produto SET dsAtivo = 'N' WHERE nrQtdreal = 0 AND nrQtdContab = 0 AND tipoComposicao = 0 "
        "AND cdProduto NOT IN ("
        "SELECT I.cdProduto FROM IteLcto I, Lancto L WHERE L.dsLancamento = I.dsLancamento AND L.cdPessoa = I.cdPessoa "
        "AND L.dsStatus = I.dsStatus AND L.dtEmissao >= :DATA1 AND I.cdProduto IS NOT NULL GROUP BY I.cdProduto "
        "UNION SELECT I.cdProduto FROM ItePedComp I, PedidoCompra P WHERE P.nrLancto = I.nrLancto AND P.dtEmissao >= :DATA2 "
        "AND I.cdProduto IS NOT NULL GROUP BY I.cdProduto "
        "UNION SELECT I.cdProduto FROM IteCotacao I, Cotacao P WHERE P.nrCotacao = I.nrCotacao AND P.dtData >= :DATA3 "
        "GROUP BY I.cdProduto "
        "UNION SELECT I.cdProduto FROM IteChamado I, Chamado P WHERE P.cdChamado = I.cdChamado AND P.dtData >= :DATA4 "
        "GROUP BY I.cdProduto)"));
    // The same date is bound once for each of the four kinds of document.
    q.executa({{"DATA1", corte}, {"DATA2", corte}, {"DATA3", corte}, {"DATA4", corte}});
}

void TDAOProduto::ExcluiSemUso(Transacao& t)
{
    // Similar products pair two products: a product of either side is in use. An ingredient a
    // composed product's formula names is in use too, and so is a product any other row names (the
    // schema's reference list: a price table, a batch, a family …). What goes takes its own rows
    // (additional codes, promotion slot …) with it.
    const QString semReferencias = zv::db::condicaoSemReferencias(t.db(), QStringLiteral("Produto"), QStringLiteral("Produto"));
    // Use is judged without a date, so one old document item is enough to keep a product. Rows in
    // PRODUTO_ALT_SPED protect it here as well, whereas Exclui deletes them along with the
    // product.
    zv::db::executa(t.db(), QStringLiteral(
        "DELETE FROM Produto WHERE cdProduto NOT IN ("
        "SELECT I.cdProduto FROM IteLcto I WHERE I.cdProduto IS NOT NULL GROUP BY I.cdProduto "
        "UNION SELECT W.cdProduto FROM ItePedComp W WHERE W.cdProduto IS NOT NULL GROUP BY W.cdProduto "
        "UNION SELECT Z.cdProduto FROM IteCotacao Z GROUP BY Z.cdProduto "
        "UNION SELECT M.cdproduto FROM ProdutoSimilar M GROUP BY M.cdproduto "
        "UNION SELECT M.cdsimilar FROM ProdutoSimilar M GROUP BY M.cdsimilar "
        "UNION SELECT F.cdProdFormula FROM Formula F GROUP BY F.cdProdFormula "
        "UNION SELECT L.cdProduto FROM IteOrcamento L WHERE L.cdProduto IS NOT NULL GROUP BY L.cdProduto "
        "UNION SELECT N.cdProduto FROM IteChamado N GROUP BY N.cdProduto "
        "UNION SELECT J.cdProduto FROM iteEnvelope J WHERE J.cdProduto IS NOT NULL GROUP BY J.cdProduto "
        "UNION SELECT J.cdProduto FROM PRODUTO_ALT_SPED J GROUP BY J.cdProduto) AND ") + semReferencias);
    // Runs after the DELETE, because the rows belonging to a product become orphans only once the
    // product is gone.
    zv::db::apagaPartesOrfas(t.db(), QStringLiteral("Produto"));
}

// The product side of a scheduled promotion: changed on that day and active again.
void TDAOProduto::MarcaAlteracaoAtiva(Transacao& t, int cdProduto, const QDate& alteracao)
{
    // The other columns keep their stored values. An invalid date would be written as a null, so
    // the caller passes the real day of the change.
    TLinhaProduto p;
    p.cdProduto = cdProduto;
    p.dtAlteracao = alteracao;
    p.dsAtivo = true;
    AlteraLinha(t, p, cdProduto, {{QStringLiteral("dtAlteracao"), QStringLiteral("dsAtivo")}, {}});
}
