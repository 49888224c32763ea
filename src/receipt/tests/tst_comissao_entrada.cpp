// The return-commission dialog: which salesperson's commission a customer return reverses and
// whether the customer gets a credit.
#include "EntradaTelaTeste.h"
#include "Tela.h"
#include "receipt/comissao/CreditoEntrada.h"

#include <QCheckBox>
#include <QPushButton>

using namespace zv::recebimento;

class CreditoEntradaTeste : public zv::teste::EntradaTelaTeste {
protected:
    void SetUp() override
    {
        EntradaTelaTeste::SetUp();
        // 5 ANA (active, from the fixture), 6 BRUNO (inactive), 7 CARLA (active); 10 is a supplier.
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES "
                           "(6, 'BRUNO', 'U', 'F', 'N'), (7, 'CARLA', 'U', 'F', 'S')"));
    }
};

TEST_F(CreditoEntradaTeste, ListaVendedoresAtivosOuTodos)
{
    TFrmCreditoEntrada d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Dados para estorno da comissão, no caso de devolução de clientes"));
    const auto nomes = [&] {
        QStringList r;
        for (int i = 0; i < d.ComboBox1->count(); ++i)
            r << d.ComboBox1->itemText(i);
        return r;
    };
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("ANA"), QStringLiteral("CARLA")}));
    // An inactive salesperson's code is not found while only the active ones are listed.
    d.Edit1->setText(QStringLiteral("6"));
    d.Edit1Exit();
    EXPECT_EQ(d.ComboBox1->currentText(), QString());
    d.CheckBox2->click();
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("ANA"), QStringLiteral("BRUNO"), QStringLiteral("CARLA")}));
    d.Edit1Exit();
    EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("BRUNO"));
    // Choosing a name puts its code in the box.
    d.ComboBox1->setCurrentIndex(2);
    d.ComboBox1Change();
    EXPECT_EQ(d.Edit1->text(), QStringLiteral("7"));
    d.resize(520, 180);
    zv::teste::foto(&d, QStringLiteral("credito_entrada.png"));
}

TEST_F(CreditoEntradaTeste, ConfirmarESair)
{
    const struct {
        const char* codigo;
        bool credito;
        int esperado;
    } casos[] = {
        {"", true, 0},   // credit ticked, no salesperson: the save writes no credit
        {"6", true, 0},  // inactive while only the active ones are listed
        {"99", true, 0}, // nobody
        {"7", false, 7},
    };
    for (const auto& c : casos) {
        TFrmCreditoEntrada d;
        d.Edit1->setText(QString::fromLatin1(c.codigo));
        d.CheckBox1->setChecked(c.credito);
        d.BtnConfirmar->click();
        EXPECT_FALSE(d.BtnConfirmar->isEnabled());
        EXPECT_EQ(d.gravarCredito, c.credito ? 1 : 0) << c.codigo;
        EXPECT_EQ(d.codigoExtornoComissao, c.esperado) << c.codigo;
    }
    TFrmCreditoEntrada d;
    d.Edit1->setText(QStringLiteral("7"));
    d.BtnCancelar->click();
    EXPECT_EQ(d.gravarCredito, 0);
    EXPECT_EQ(d.codigoExtornoComissao, 0);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não será gerado o crédito para o cliente"));
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

// Two salespeople of one name: the second, chosen with the keys, is the one whose commission the
// return reverses, not the first one of the name.
TEST_F(CreditoEntradaTeste, DoisVendedoresDeUmNome)
{
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (8, 'CARLA', 'U', 'F', 'S')"));
    TFrmCreditoEntrada d;
    d.show();
    d.ComboBox1->setFocus();
    for (int i = 0; i < 3; ++i) // ANA, CARLA (7), CARLA (8)
        zv::teste::tecla(d.ComboBox1, Qt::Key_Down);
    EXPECT_EQ(d.ComboBox1->currentIndex(), 2);
    EXPECT_EQ(d.Edit1->text(), QStringLiteral("8"));
    zv::teste::clica(d.BtnConfirmar);
    EXPECT_EQ(d.codigoExtornoComissao, 8);
}
