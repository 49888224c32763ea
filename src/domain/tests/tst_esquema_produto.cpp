// The product tables in full, on both engines: every column the product registry and its
// satellites use is there, and a product saved with its promotion slot reads back as written.
#include "ColunasTeste.h"
#include "TesteBanco.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

using namespace zv::teste;

namespace {

// Decides which kind of sample value the round-trip test makes for a column. Bit is separate from
// Inteiro because its only sample is 1, while integers get 100 plus their position.
enum class Tipo { Inteiro, Numero, Data, Bit, Texto };

// The width defaults to 0 so that entries other than texts can leave it out; a text entry without
// it would be tested with an empty string.
struct ColunaProduto {
    const char* nome;
    Tipo tipo;
    int largura = 0; // texts: the width the column must hold
};

// The product row in the column order of the registry's insert.
const std::vector<ColunaProduto>& colunasInsercao()
{
    using T = Tipo;
    // Position matters here: the round-trip test derives each value from it and expects
    // dsEspecificacao at index 40. Adding a column means updating the count of 91 checked below,
    // and that index too if the column goes in before it.
    static const std::vector<ColunaProduto> colunas = {
        {"cdProduto", T::Inteiro}, {"nmProduto", T::Texto, 40}, {"dsProdutoNota", T::Texto, 50},
        {"nrQtdreal", T::Numero}, {"nrQtdContab", T::Numero}, {"nrQtdMinima", T::Numero}, {"nrQtdMaxima", T::Numero},
        {"vlPreco", T::Numero}, {"vlPrecoNovo", T::Numero}, {"vlAtacado", T::Numero}, {"vlAtacadoNovo", T::Numero},
        {"dsUnidade", T::Texto, 6}, {"cdGrupo", T::Inteiro}, {"nrIpi", T::Numero}, {"nrIcms", T::Numero},
        {"nrMargem", T::Numero}, {"nrMargemAtacado", T::Numero}, {"cdFabricante", T::Texto, 15},
        {"dsCodTributacao", T::Texto, 2}, {"vlCompra", T::Numero}, {"cdPessoa", T::Inteiro}, {"dtCompra", T::Data},
        {"dsPrateleira", T::Texto, 20}, {"nrFrete", T::Numero}, {"nrPeso", T::Numero}, {"nrPesoBruto", T::Numero},
        {"dsEmbalagem", T::Texto, 15}, {"vlCustoMedio", T::Numero}, {"dsAtivo", T::Texto, 1},
        {"dsReferencia", T::Texto, 20}, {"nrReducao", T::Numero}, {"cdPessoa_1", T::Inteiro},
        {"nrOutrosImpostos", T::Numero}, {"nrCustoFixo", T::Numero}, {"cdCodigoDic", T::Texto, 20},
        {"dsMercosul", T::Texto, 20}, {"cdClassificacaoFiscal", T::Inteiro}, {"dsSituacaoTributaria", T::Texto, 4},
        {"dtAlteracao", T::Data}, {"nrIcmsSub", T::Numero}, {"dsEspecificacao", T::Texto, 800},
        {"cdSubGrupo", T::Inteiro}, {"cdOperador", T::Inteiro}, {"nrMarkup_A", T::Numero},
        {"nrDiasValidade", T::Inteiro}, {"PesoVariado", T::Bit}, {"nrMarkup_V", T::Numero}, {"dtCadastro", T::Data},
        {"nrCustofinal_a", T::Numero}, {"nrCustoFinal_A_antes", T::Numero}, {"nrCustofinal_v", T::Numero},
        {"nrCustoFinal_V_Antes", T::Numero}, {"nrCustoAquisicao", T::Numero}, {"Margteorica", T::Numero},
        {"MVAST", T::Numero}, {"MVASTRET", T::Numero}, {"cdGEAP", T::Texto, 15}, {"cdUnimed", T::Texto, 15},
        {"cdSaoLucas", T::Texto, 15}, {"cdSus", T::Texto, 15}, {"cdSimpro", T::Texto, 15}, {"cdANP", T::Texto, 9},
        {"cdAnvisa", T::Texto, 15}, {"codigoRegistroMS", T::Texto, 20}, {"dsTIPO_ITEM", T::Texto, 2},
        {"dsIPPT", T::Texto, 1}, {"TP_PROD", T::Texto, 1}, {"IND_MED", T::Texto, 1}, {"cdIPI", T::Texto, 2},
        {"dsStIPI", T::Texto, 4}, {"FlagMvast", T::Texto, 1}, {"dsCFOPD", T::Texto, 4}, {"dsCFOPF", T::Texto, 4},
        {"dsCFOPEntD", T::Texto, 4}, {"dsCFOPEntF", T::Texto, 4}, {"nrRedIcmsCompra", T::Numero},
        {"DISTRED", T::Numero}, {"vlCustoAvulso", T::Numero}, {"dsOcultarLote", T::Bit},
        {"dsICMSCombatePobreza", T::Bit}, {"impressoraComanda", T::Texto, 2}, {"dsPromocao", T::Texto, 1},
        {"dsPromocaoVarejo", T::Texto, 1}, {"cdNutricionalBalanca", T::Texto, 10}, {"codPedidoOnline", T::Inteiro},
        {"ExcluirProdutoFidelidade", T::Bit}, {"nrQtdAtacarejo", T::Numero}, {"PrecoMaxConsumidor", T::Numero},
        {"cEAN", T::Texto, 14}, {"AtivoApp", T::Bit},
        {"dsCaminho", T::Texto, 300}, // no width: a long picture link
    };
    return colunas;
}

// Lets the tests write column lists as plain literals and still get the QStringList that
// colunasAusentes is given.
QStringList nomesDasColunas(std::initializer_list<const char*> lista)
{
    QStringList r;
    for (const char* n : lista)
        r << QString::fromLatin1(n);
    return r;
}

// A text of exactly n characters, accented letters included (widths count characters, not bytes).
QString texto(int n, int semente)
{
    // There are 23 characters, nine of them accented, and the last is a space.
    static const QString letras = QStringLiteral("ÁÇÃOÉÊÍÕÚAB-0123456789 ");
    QString s;
    // The seed shifts the starting point and the remainder wraps around the set, so neighbouring
    // columns get different texts. For dsCodTributacao, with width 2 and seed 18, the indexes are
    // 18 and 19 and the result is "67".
    for (int i = 0; i < n; ++i)
        s += letras.at((i + semente) % letras.size());
    return s;
}

// A null that still carries a type, unlike an empty QVariant, so the bind knows whether it stands
// for an integer or a date.
QVariant nulo(QMetaType tipo) { return QVariant(tipo); }

// Compares one column read back with the value that was written, by the type of the written value,
// since a driver may return another type for the same column. It returns void because the ASSERT
// macros need that; a failed ASSERT leaves only this function, and the caller goes on to the next
// column.
void confereValor(const QVariant& lido, const QVariant& esperado, const QString& coluna)
{
    SCOPED_TRACE(coluna.toStdString());
    if (esperado.isNull()) {
        EXPECT_TRUE(lido.isNull()) << lido.toString().toStdString();
        return;
    }
    ASSERT_FALSE(lido.isNull());
    // Only the numeric branches set this flag. Text that is not a number converts to 0, which
    // would pass for an expected 0 if the flag were not checked at the end.
    bool ok = true;
    switch (esperado.typeId()) {
    // An exact comparison with no tolerance, so the column must give back the same double that was
    // stored.
    case QMetaType::Double: EXPECT_EQ(lido.toDouble(&ok), esperado.toDouble()); break;
    // Compared as 64-bit integers, which also covers Bit columns: their sample is the int 1, and a
    // driver that returns true for it converts to 1.
    case QMetaType::Int: EXPECT_EQ(lido.toLongLong(&ok), esperado.toLongLong()); break;
    case QMetaType::QDate: EXPECT_EQ(lido.toDate(), esperado.toDate()); break;
    default: EXPECT_EQ(lido.toString(), esperado.toString()); break;
    }
    EXPECT_TRUE(ok);
}

} // namespace

// Adds nothing to TesteBanco; both tests use its connection.
class EsquemaProduto : public TesteBanco {};

// Checks the product table and the tables around it by column name only; types and widths are
// exercised by the round-trip test below.
TEST_F(EsquemaProduto, ColunasDasTabelasDoProdutoExistem)
{
    // Starts from the same list the round-trip test inserts, so the two tests cannot disagree on
    // the registry's columns.
    QStringList produto;
    for (const ColunaProduto& c : colunasInsercao())
        produto << QString::fromLatin1(c.nome);
    // Columns the other screens and the domain classes read or write.
    produto << nomesDasColunas({"tipoComposicao", "qtdFabricada", "nrRendimento", "vlCompra_Antes", "nrMargem_V_Antes",
                      "nrMargem_A_Antes", "nrMarkup_V_Antes", "nrMarkup_A_Antes", "NaoCreditarIcmsCompra",
                      "Fator_Compra", "ETIQUETA_IMP", "dsPisCofins", "nrqtdpromocao", "nrTR", "nrIR"});
    // Guards against a column being dropped from the list by mistake, which would make both tests
    // pass while checking less.
    ASSERT_EQ(colunasInsercao().size(), 91u);

    const std::vector<std::pair<const char*, QStringList>> tabelas = {
        {"Produto", produto},
        {"ItePromocao", nomesDasColunas({"cdProduto", "vlPreco", "dtInicio", "dtFim", "dsPromocao", "vlAtacado",
                               "dtInicioAtacado", "dtFimAtacado", "dsPromocaoAtacado"})},
        {"CodAdicional", nomesDasColunas({"cdAdicional", "cdProduto"})},
        {"Formula", nomesDasColunas({"cdProduto", "cdProdFormula", "nrQtd", "qtdFixa"})},
        {"IteLote", nomesDasColunas({"cdFabricante", "cdProduto", "nrLote", "dsLote", "Validade", "dtFabricacao", "nrqtd",
                           "dslancamento", "cdpessoa", "dsstatus", "cdIteLcto"})},
        {"Grupo", nomesDasColunas({"cdGrupo", "nmGrupo", "vlComissao", "vlComissao1", "vlComissao2", "dsLote", "vlFator",
                         "dsAtivoVORNComanda", "AtivoApp"})},
        {"SubGrupo", nomesDasColunas({"cdSubGrupo", "nmSubGrupo", "cdGrupo", "vlComissao", "dsAtivoVORNComanda", "AtivoApp"})},
        {"Unidade", nomesDasColunas({"dsUnidade", "dsDescricaoUnidade", "fracionado", "numero"})},
        {"GrupoIngrediente", nomesDasColunas({"cdCodigo", "nmNome", "qtdMaxItemSelecionado"})},
        {"Ingrediente", nomesDasColunas({"cdIngrediente", "dsIngrediente", "cdCodigo"})},
        {"IngredienteProduto", nomesDasColunas({"idIngredienteProduto", "cdIngrediente", "cdProduto"})},
        {"VendasPerdidas", nomesDasColunas({"Sequencial", "cdProduto", "nrQtd", "data", "cdPessoa", "Justificativa"})},
    };
    // Goes on after a failure, so gaps in several tables show up in one run.
    for (const auto& [tabela, colunas] : tabelas) {
        const QStringList ausentes = colunasAusentes(db(), QString::fromLatin1(tabela), colunas);
        EXPECT_TRUE(ausentes.isEmpty()) << tabela << ": " << ausentes.join(QStringLiteral(", ")).toStdString();
    }
}

// Saved as the registry saves a new product: the next code, the row with every insert column at
// its full width and the promotion slot, in one transaction; then read through the screen's join.
TEST_F(EsquemaProduto, ProdutoGravadoComPromocaoVoltaComoFoiEscrito)
{
    // Opened before the next code is read, so that taking the code and inserting the two rows
    // belong to one unit of work.
    zv::db::Transacao t(db());
    const qint64 codigo = zv::db::proximaChave(db(), QStringLiteral("Produto"), QStringLiteral("cdProduto"));

    // The names, the placeholders and the values grow together in the loop, in the same order. The
    // values keep their column name because they are needed twice, for binding and for the
    // comparison at the end.
    QStringList colunas, marcadores;
    std::vector<std::pair<QString, QVariant>> valores;
    int i = 0;
    for (const ColunaProduto& c : colunasInsercao()) {
        const QString nome = QString::fromLatin1(c.nome);
        QVariant v;
        // Each value depends on the position i, so two columns swapped by the insert would usually
        // show. For example cdGrupo, at 12, gets 112 and dtCompra, at 21, gets 22 March 2026.
        switch (c.tipo) {
        case Tipo::Inteiro: v = 100 + i; break;
        // The sum is chosen to need full double precision: for nrQtdreal, at 3, it gives
        // 3.3000000000000003 and not the double nearest to 3.3. A column that rounds to a few
        // decimals would fail the exact comparison.
        case Tipo::Numero: v = i + 0.1 + 0.2; break;
        case Tipo::Data: v = QDate(2026, 3, 1).addDays(i); break;
        case Tipo::Bit: v = 1; break;
        case Tipo::Texto: v = texto(c.largura, i); break;
        }
        // Replaces the sample 100 with the code just obtained, which the promotion row and the
        // final query both use. The cast keeps it an int, so it is compared in the integer branch.
        if (nome == QLatin1String("cdProduto"))
            v = static_cast<int>(codigo);
        // Covers a null among the insert's values: it must be accepted and come back as null, not
        // as 0.
        if (nome == QLatin1String("cdClassificacaoFiscal"))
            v = nulo(QMetaType::fromType<int>()); // a product without a fiscal classification
        colunas << nome;
        marcadores << QLatin1Char(':') + nome;
        valores.emplace_back(nome, v);
        ++i;
    }
    // Confirms that the widest sized text really took part, at the position expected and with all
    // its 800 characters, before anything is sent to the database.
    ASSERT_EQ(valores[40].first, QStringLiteral("dsEspecificacao"));
    ASSERT_EQ(valores[40].second.toString().size(), 800);

    zv::db::Consulta insere(db());
    // The column list and the placeholder list come from the same loop, so name and marker always
    // match up.
    insere.prepara(QStringLiteral("INSERT INTO Produto (%1) VALUES (%2)").arg(colunas.join(QStringLiteral(", ")),
                                                                              marcadores.join(QStringLiteral(", "))));
    // Bound by name, colon included, so the order of the binds does not matter.
    for (const auto& [nome, v] : valores)
        insere.param(QLatin1Char(':') + nome, v);
    insere.executa();

    // One typed null date serves for the binds here and as the expected value after reading.
    const QVariant semData = nulo(QMetaType::fromType<QDate>());
    // A slot with no promotion running: flags at 'N' and no dates, while the prices are filled in.
    // The final query joins to this row, so without it the product would not be found at all.
    zv::db::executa(db(),
                    QStringLiteral("INSERT INTO ItePromocao (cdProduto, vlPreco, dtInicio, dtFim, dsPromocao, vlAtacado, "
                                   "dtInicioAtacado, dtFimAtacado, dsPromocaoAtacado) VALUES (:cdProduto, :vlPreco, "
                                   ":dtInicio, :dtFim, 'N', :vlAtacado, :dtInicioAtacado, :dtFimAtacado, 'N')"),
                    {{"cdProduto", static_cast<int>(codigo)},
                     {"vlPreco", 9.9},
                     {"dtInicio", semData},
                     {"dtFim", semData},
                     {"vlAtacado", 0.0},
                     {"dtInicioAtacado", semData},
                     {"dtFimAtacado", semData}});
    // Both rows are confirmed together; the reads below come after this.
    t.confirma();

    // The prefix is needed because Produto and ItePromocao share names such as cdProduto, vlPreco
    // and dsPromocao, and a bare name would be ambiguous in the join.
    QStringList lidas;
    for (const QString& c : colunas)
        lidas << QStringLiteral("P.") + c;
    // The promotion columns get aliases, so that asking for vlPreco or dsPromocao by name gives
    // the product's own value.
    zv::db::Consulta le(db(), QStringLiteral("SELECT %1, I.vlPreco AS PrecoPromocao, I.dtInicio AS dtInicioPromocao, "
                                             "I.dsPromocao AS PromocaoVarejo, I.dsPromocaoAtacado AS PromocaoAtacado "
                                             "FROM Produto P INNER JOIN ItePromocao I ON I.cdProduto = P.cdProduto "
                                             "WHERE P.cdProduto = :codigo")
                                  .arg(lidas.join(QStringLiteral(", "))));
    le.executa({{"codigo", static_cast<int>(codigo)}});
    // Stops the test when there is no row, since reading values without one would only add
    // misleading failures.
    ASSERT_TRUE(le.proxima());
    // Each inserted column is checked under its own name, so a failure points to the column and
    // the rest are still compared.
    for (const auto& [nome, v] : valores)
        confereValor(le.valor(nome), v, nome);
    confereValor(le.valor(QStringLiteral("PrecoPromocao")), 9.9, QStringLiteral("ItePromocao.vlPreco"));
    // The start date was written as null and must come back as null, not as some default date.
    confereValor(le.valor(QStringLiteral("dtInicioPromocao")), semData, QStringLiteral("ItePromocao.dtInicio"));
    confereValor(le.valor(QStringLiteral("PromocaoVarejo")), QStringLiteral("N"), QStringLiteral("ItePromocao.dsPromocao"));
    confereValor(le.valor(QStringLiteral("PromocaoAtacado")), QStringLiteral("N"),
            QStringLiteral("ItePromocao.dsPromocaoAtacado"));
    // Defaults of the columns the registry's insert leaves out.
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT tipoComposicao FROM Produto WHERE cdProduto = :c"),
                              {{"c", static_cast<int>(codigo)}}).toInt(), 0);
    // The insert did not name this column, so its value comes from the schema and must read as 0.
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT ETIQUETA_IMP FROM Produto WHERE cdProduto = :c"),
                              {{"c", static_cast<int>(codigo)}}).toInt(), 0);
}
