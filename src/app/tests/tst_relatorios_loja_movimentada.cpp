// Every report of the Reports menu run over one busy store (tests/support/LojaMovimentada.h), as a
// user runs it: the screen opened from its item, its period set to the store's, what else it asks
// for typed, chosen or ticked (passosDasTelas), its print button pressed. Every report screen
// prints. In the engine's test mode every layout it made is checked: no figure loses a digit and
// every total is the sum of its printed lines. On PostgreSQL the same store is then seeded on SQLite
// and every report run again: the two engines print the same, figure by figure. The store is seeded
// once per program.
#include "RelatoriosDoMenu.h"

namespace {

using zv::teste::LojaMovimentada;
using RelatoriosLojaMovimentada = zv::teste::relatorios::RelatoriosDoMenu;

TEST_F(RelatoriosLojaMovimentada, TodosOsRelatoriosInteirosESomadosNosDoisBancos)
{
    const auto impressos = imprimeTodos();
    QStringList semRelatorio, problemas;
    for (const auto& [nome, i] : impressos) {
        if (i.layouts == 0)
            semRelatorio << nome + QStringLiteral(": ") + i.mensagens.join(QStringLiteral(" / "));
        for (const QString& pr : i.problemas)
            problemas << nome + QStringLiteral(": ") + pr;
    }
    EXPECT_EQ(problemas.join(QLatin1Char('\n')).toStdString(), "");
    // Every report screen of the menu printed: what it said instead, when one did not.
    EXPECT_EQ(semRelatorio.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_GE(impressos.size(), 50u);
    // Quantities of three decimals print whole where a report shows them: the sugar sold over the
    // period (50 x 1,125 + 1,125), the rice in stock.
    const struct {
        const char* relatorio;
        const char* texto;
    } inteiros[] = {{"miCustoVendas", "57,375"},  {"MIComparativovendasporperiodo", "57,375"}, {"miGeraArqTexto", "57,375"},
                    {"miRelDinamica", "1234,567"}, {"GirodoEstoqueMnimoxMximo1", "1234,567"},
                    {"miExtProduto", "Saldo atual: 1.234,567"}};
    for (const auto& c : inteiros) {
        const auto i = impressos.find(QString::fromLatin1(c.relatorio));
        ASSERT_TRUE(i != impressos.end()) << c.relatorio;
        EXPECT_TRUE(i->second.textos.contains(QString::fromUtf8(c.texto))) << c.relatorio << ": " << c.texto;
    }
    if (!emPostgres())
        return;
    mudaParaSQLite();
    const auto sqlite = imprimeTodos();
    for (const auto& [nome, i] : impressos) {
        SCOPED_TRACE(nome.toStdString());
        const auto s = sqlite.find(nome);
        ASSERT_TRUE(s != sqlite.end());
        EXPECT_EQ(s->second.problemas.join(QLatin1Char('\n')).toStdString(), "");
        // The first text that differs, with its neighbours.
        const QStringList& a = i.textos;
        const QStringList& b = s->second.textos;
        qsizetype k = 0;
        while (k < a.size() && k < b.size() && a[k] == b[k])
            ++k;
        if (k < a.size() || k < b.size())
            ADD_FAILURE() << "PostgreSQL: " << a.mid(std::max<qsizetype>(0, k - 3), 6).join(QLatin1Char('|')).toStdString()
                          << "\nSQLite:     " << b.mid(std::max<qsizetype>(0, k - 3), 6).join(QLatin1Char('|')).toStdString();
    }
}

} // namespace
