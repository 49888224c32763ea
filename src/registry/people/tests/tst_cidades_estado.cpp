// The address block's state, city and municipality code, shared by the person registries.
#include "TestePessoas.h"
#include "people/pessoas/CidadesEstado.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

using zv::cadastros::TCidadesEstado;

namespace {

class CidadesEstado : public TesteGravacaoPessoa {
protected:
    void SetUp() override
    {
        TesteGravacaoPessoa::SetUp();
        sql(QStringLiteral("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF) VALUES ('3106200', 'BELO HORIZONTE', 'MG'), "
                           "('3118601', 'CONTAGEM', 'MG'), ('3550308', 'SAO PAULO', 'SP'), ('2800308', 'ARACAJU', 'SE')"));
        estado = new QComboBox(&tela);
        estado->addItems({QStringLiteral("MG"), QStringLiteral("SE"), QStringLiteral("SP")});
        estado->setCurrentIndex(-1);
        cidade = new QComboBox(&tela);
        codigo = new QLineEdit(&tela);
        new QLineEdit(&tela); // somewhere for the focus to go
    }
    // A new block on the controls (the former one, if any, is dropped).
    TCidadesEstado* bloco(bool editavel)
    {
        delete m_bloco;
        cidade->setEditable(editavel);
        m_bloco = new TCidadesEstado(estado, cidade, codigo);
        return m_bloco;
    }
    QStringList itens() const
    {
        QStringList r;
        for (int i = 0; i < cidade->count(); ++i)
            r << cidade->itemText(i) + QLatin1Char('=') + cidade->itemData(i).toString();
        return r;
    }

    QWidget tela;
    QComboBox* estado = nullptr;
    QComboBox* cidade = nullptr;
    QLineEdit* codigo = nullptr;

private:
    TCidadesEstado* m_bloco = nullptr;
};

// A stored address: the city is found whatever its case; one matching no municipality keeps its
// name as text (editable combo) with an empty code, never a code of another city.
TEST_F(CidadesEstado, MostraCidadeGravadaOuSoOTexto)
{
    struct Caso {
        bool editavel;
        const char* uf;
        const char* gravada;
        const char* texto;
        int indice;
        const char* codigo;
    };
    const Caso casos[] = {
        {true, "SP", "sao paulo", "SAO PAULO", 0, "3550308"},
        {false, "MG", "Contagem", "CONTAGEM", 1, "3118601"},
        {true, "SP", "Campinas", "Campinas", -1, ""},
        {false, "SP", "Campinas", "", -1, ""},
        {true, "SE", "", "", -1, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.uf) + " " + c.gravada + (c.editavel ? " editable" : " list"));
        TCidadesEstado* b = bloco(c.editavel);
        codigo->setText(QStringLiteral("9999999"));
        b->mostra(QString::fromLatin1(c.uf), QString::fromLatin1(c.gravada));
        EXPECT_EQ(estado->currentText(), QString::fromLatin1(c.uf));
        EXPECT_EQ(cidade->currentText(), QString::fromLatin1(c.texto));
        EXPECT_EQ(cidade->currentIndex(), c.indice);
        EXPECT_EQ(codigo->text(), QString::fromLatin1(c.codigo));
    }
    EXPECT_EQ(itens(), QStringList{QStringLiteral("ARACAJU=2800308")}) << "only the state's municipalities";
}

// A new state empties the city and its code together and lists the new state's municipalities:
// the former state's code must not be saved with the new state.
TEST_F(CidadesEstado, TrocaDeEstadoLimpaCidadeECodigo)
{
    for (bool editavel : {true, false}) {
        SCOPED_TRACE(editavel ? "editable" : "list");
        TCidadesEstado* b = bloco(editavel);
        b->mostra(QStringLiteral("MG"), QStringLiteral("BELO HORIZONTE"));
        ASSERT_EQ(codigo->text(), QStringLiteral("3106200"));
        estado->setCurrentIndex(estado->findText(QStringLiteral("SP")));
        EXPECT_EQ(cidade->currentIndex(), -1);
        EXPECT_TRUE(cidade->currentText().isEmpty());
        EXPECT_TRUE(codigo->text().isEmpty());
        EXPECT_EQ(itens(), QStringList{QStringLiteral("SAO PAULO=3550308")});
    }
}

// The code follows the city as it is chosen or typed; a typed city matching no municipality is
// allowed and carries an empty code.
TEST_F(CidadesEstado, CodigoSegueACidadeEscolhidaOuDigitada)
{
    bloco(true)->mostra(QStringLiteral("MG"), QString());
    tela.show();
    QApplication::setActiveWindow(&tela);
    zv::teste::processa();

    cidade->setCurrentIndex(1);
    Q_EMIT cidade->activated(1);
    EXPECT_EQ(codigo->text(), QStringLiteral("3118601"));

    cidade->setFocus();
    cidade->lineEdit()->selectAll();
    zv::teste::digita(cidade, QStringLiteral("Nova Lima"));
    sai(cidade);
    EXPECT_EQ(cidade->currentText(), QStringLiteral("Nova Lima"));
    EXPECT_TRUE(codigo->text().isEmpty()) << "no code of the item chosen before";

    cidade->setFocus();
    cidade->lineEdit()->selectAll();
    zv::teste::digita(cidade, QStringLiteral("belo horizonte"));
    sai(cidade);
    EXPECT_EQ(codigo->text(), QStringLiteral("3106200"));
}

} // namespace
