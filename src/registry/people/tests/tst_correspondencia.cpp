/*
 * Drives the correspondence screen, which prints a list of people chosen by month of birth or of
 * registration. SetUp stores people whose dates, roles and active flags separate the cases; each
 * test step sets the two option groups and the active-only box, clicks print inside previa, and
 * reads the resulting page model by control name. The option groups keep their values between
 * prints, so each print sets what it needs first.
 */
#include "TesteClientes.h"
#include "people/correspondencia/Corresp.h"

#include "frame/forms/GrupoOpcoes.h"

#include <QCheckBox>

using namespace zv::teste;

namespace {

// People of every role: born in March (two customers, a supplier, an inactive employee), born in
// May, and registered in December of two years.
class Correspondencia : public TesteClientes {
protected:
    void SetUp() override
    {
        TesteClientes::SetUp();
        // The UPDATE needs the row pessoa has just inserted. The e-mail starts with the first word
        // of the name in lower case, so "Ana Cliente" gives "ana".
        const auto nascido = [this](int cd, const QString& nome, const QString& ser, const QDate& nascimento, const QDate& cadastro,
                                    const QString& ativo = QStringLiteral("S")) {
            pessoa(cd, nome, ser, QStringLiteral("F"), ativo);
            fisica(cd, QString(), QString(), nascimento);
            sql(QStringLiteral("UPDATE Pessoa SET dtCadastro = :d, dsEmail = :e WHERE cdPessoa = :c"),
                {{"d", cadastro}, {"e", nome.section(QLatin1Char(' '), 0, 0).toLower() + QStringLiteral("@ex.com")}, {"c", cd}});
        };
        nascido(1, QStringLiteral("Zélia Cliente"), QStringLiteral("C"), QDate(1980, 3, 2), QDate(2020, 12, 20));
        nascido(2, QStringLiteral("Ana Cliente"), QStringLiteral("C"), QDate(1991, 3, 25), QDate(2023, 6, 1));
        nascido(3, QStringLiteral("Bia Fornecedora"), QStringLiteral("F"), QDate(1975, 3, 2), QDate(2019, 12, 5));
        nascido(4, QStringLiteral("Caio Inativo"), QStringLiteral("U"), QDate(1985, 3, 10), QDate(2024, 12, 1), QStringLiteral("N"));
        nascido(5, QStringLiteral("Duda Maio"), QStringLiteral("C"), QDate(1999, 5, 3), QDate(2022, 1, 1));
        // The first argument numbers the phone and the second is the person, so all three belong
        // to Zélia, code 1. That gives one person more phones than the print shows.
        telefone(1, 1, QStringLiteral("1111-0001"), QStringLiteral("22"));
        telefone(2, 1, QStringLiteral("1111-0002"));
        telefone(3, 1, QStringLiteral("1111-0003"));
    }
    TFrmCorresp* abreCorresp() { return abre<TFrmCorresp>("MiAniversario", 49, QStringLiteral("V")); }
};

} // namespace

// By birth month: everyone with personal data born in that month, whatever the role, by day and
// name; by registration month: every year's registrations of that month, oldest first; the
// inactive only when asked. At most two phones each.
TEST_F(Correspondencia, ListaPorMesDeNascimentoOuDeCadastro)
{
    TFrmCorresp* t = abreCorresp();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Impresão de lista para correspondência"));
    // The menu item stays disabled while the screen is open; the end of the test checks that
    // closing it enables the item again.
    EXPECT_FALSE(item(QStringLiteral("MiAniversario"))->isEnabled());
    EXPECT_TRUE(t->ckbAtivos->isChecked());
    foto(t, QStringLiteral("correspondencia.png"));

    // tipo 0 is birth and 1 is registration; mes counts from 0, so 2 is March, 4 is May and 11 is
    // December. In March, Bia and Zélia share day 2 and Bia comes first although her code is
    // higher; Caio (day 10) appears only when ativos is false, before Ana (day 25). In December
    // the order follows 2019, 2020, 2024.
    struct Caso {
        int tipo, mes;
        bool ativos;
        QStringList nomes;
    } casos[] = {
        {0, 2, true, {"Bia Fornecedora", "Zélia Cliente", "Ana Cliente"}},
        {0, 2, false, {"Bia Fornecedora", "Zélia Cliente", "Caio Inativo", "Ana Cliente"}},
        {0, 4, true, {"Duda Maio"}},
        {1, 11, true, {"Bia Fornecedora", "Zélia Cliente"}},
        {1, 11, false, {"Bia Fornecedora", "Zélia Cliente", "Caio Inativo"}},
    };
    for (const Caso& c : casos) {
        t->RgTipo->setItemIndex(c.tipo);
        t->RgMes->setItemIndex(c.mes);
        t->ckbAtivos->setChecked(c.ativos);
        // The picture's name uses mes + 1, the calendar month.
        auto modelo = previa([&] { zv::teste::clica(t->BtnMdImprimir); },
                             QStringLiteral("correspondencia_%1_%2.png").arg(c.tipo).arg(c.mes + 1));
        ASSERT_NE(modelo, nullptr);
        // textosDe gives the control's text for each printed row in order, so this checks who is
        // listed and in what sequence.
        EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBNome")), c.nomes) << c.tipo << " " << c.mes;
    }

    // March by birth, active only: the title, the birthday column, two of three phones.
    t->ckbAtivos->setChecked(true);
    // The loop ended on December by registration with the inactive included, so all three controls
    // are set again.
    t->RgTipo->setItemIndex(0);
    t->RgMes->setItemIndex(2);
    auto modelo = previa([&] { zv::teste::clica(t->BtnMdImprimir); }, QStringLiteral("correspondencia_nascimento.png"));
    ASSERT_NE(modelo, nullptr);
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRLblTitulo")), QStringList{"Relatório para correspondência - Por data de nascimento"});
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRLblAniversario")), QStringList{"Aniversário"});
    // People without phones give an empty text, which keeps each entry in line with its row: Bia,
    // Zélia, Ana. Zélia's third number is left out.
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRExprTelefones")), (QStringList{"", "1111-0001 * 1111-0002", ""}));
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBAniversario")), (QStringList{"02/03/1975", "02/03/1980", "25/03/1991"}));

    // December by registration: no birthday column.
    t->RgTipo->setItemIndex(1);
    t->RgMes->setItemIndex(11);
    modelo = previa([&] { zv::teste::clica(t->BtnMdImprimir); }, QStringLiteral("correspondencia_cadastro.png"));
    ASSERT_NE(modelo, nullptr);
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRLblTitulo")), QStringList{"Relatório para correspondência - Por data de cadastro"});
    // An empty list means the control was not printed at all, unlike a row with an empty text.
    EXPECT_TRUE(modelo->textosDe(QStringLiteral("QRLblAniversario")).isEmpty());
    EXPECT_TRUE(modelo->textosDe(QStringLiteral("QRDBAniversario")).isEmpty());
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBCadastro")), (QStringList{"05/12/2019", "20/12/2020"}));

    zv::teste::clica(t->BtnMdSair);
    // Deferred deletions are not carried out by ordinary event processing, so they are sent
    // explicitly. Repeating the round covers events that an earlier one posts. t must not be used
    // after this.
    for (int i = 0; i < 3; ++i) {
        processa();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(item(QStringLiteral("MiAniversario"))->isEnabled());
}
