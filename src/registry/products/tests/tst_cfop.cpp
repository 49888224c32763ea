/*
 * Drives the CFOP look-up through its public entry points: the code check, the marking of service
 * CFOPs and the window a calling screen opens. The fixture replaces the CFOP table with six known
 * rows, and a small widget plays the calling screen and records the answers it gets. The tests
 * type into the look-up's search field and compare the codes in its query model with the expected
 * ones. Picks, cancels and closings are checked after the pending events and deferred deletes have
 * been run.
 */
#include "products/RegistroProdutos.h"
#include "TesteProdutos.h"
#include "products/consulta/Cfop.h"
#include "platform/db/Esquema.h"
#include "frame/forms/GrupoOpcoes.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QSqlRecord>

using namespace zv::cadprodutos;
using namespace zv::teste;

namespace {

// Being both a widget and a ChamadorCFOP, one object serves as the first two arguments of
// AbreConsultaCfop.
class TelaEntrada : public QWidget, public ChamadorCFOP {
public:
    void recebeCfop(int tipo, const QString& cfop, const QString& sub, const QString& natureza) override
    {
        recebido = QStringList{QString::number(tipo), cfop, sub, natureza};
    }
    // The recorded kind starts at 0, so a cancel is only visible with another kind; the test uses
    // 4.
    void cancelaCfop(int tipo) override { cancelado = tipo; }
    void cfopFechado() override { ++fechadas; }
    QStringList recebido;
    int cancelado = 0;
    int fechadas = 0;
};

} // namespace

// CFOP rows: entries (1xxx, 2xxx) and exits (5xxx), services among them, one without nature.
class Cfop : public TesteProdutos {
protected:
    void SetUp() override
    {
        TesteProdutos::SetUp();
        registraPassosCfop();
        // The fixture's own rows stand alone: the schema's published ones make way.
        sql(QStringLiteral("DELETE FROM CFOP"));
        // 1949 has a NULL nature, so kind 2 lists three of the four entries and kind 0 five of the
        // six rows. 1102 is the one row with a sub-code, which the pick must hand over.
        sql(QStringLiteral(
            "INSERT INTO CFOP (cdCFOP, cdSubCFOP, dsCFOP, dsCFOP_Sai_na_Nota) VALUES "
            "('1102', '01', 'Compra para comercialização', 'COMPRA'), "
            "('1933', '', 'Aquisição de serviço tributado pelo ISSQN', 'AQUISICAO SERVICO'), "
            "('2102', '', 'Compra para comercialização', 'COMPRA FORA'), "
            "('1949', '', 'Outra entrada não especificada', NULL), "
            "('5102', '', 'Venda de mercadoria', 'VENDA'), "
            "('5933', '', 'Prestação de serviço tributado pelo ISSQN', 'PRESTACAO')"));
    }
    TFrmCFOP* abre(TelaEntrada* tela, int tipo)
    {
        TFrmCFOP* f = AbreConsultaCfop(tela, tela, tipo);
        QApplication::setActiveWindow(f->window());
        processa();
        return f;
    }
    // Plain event processing may leave deferred deletes waiting, so they are sent explicitly, to
    // any receiver. Further rounds catch what the earlier ones posted.
    void solta()
    {
        for (int i = 0; i < 3; ++i) {
            processa();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    QStringList marcados() { return coluna(QStringLiteral("SELECT cdCFOP FROM CFOP WHERE dsStatus = 'S' ORDER BY cdCFOP")); }
    static QStringList listados(TFrmCFOP* f)
    {
        QStringList r;
        for (int i = 0; i < f->ADOQryConsulta->rowCount(); ++i)
            r << f->ADOQryConsulta->record(i).value(QStringLiteral("cdCFOP")).toString();
        return r;
    }
};

TEST_F(Cfop, ExisteSoComQuatroCaracteresEUmaLinha)
{
    // Three and five characters sit on both sides of the required four; 9999 has the right length
    // but no row.
    const struct {
        QString codigo;
        bool existe;
    } casos[] = {{QStringLiteral("5102"), true}, {QStringLiteral("510"), false}, {QStringLiteral("51020"), false},
                 {QStringLiteral("9999"), false}, {QString(), false}};
    for (const auto& c : casos)
        EXPECT_EQ(TNEGCFOP::existe(c.codigo), c.existe) << c.codigo.toStdString();
    EXPECT_TRUE(TDAOCFOP::existe(QStringLiteral("1102")));
}

// The marking is a schema data step: it marks services only while none is marked, and running it
// again changes nothing; opening the look-up marks nothing.
TEST_F(Cfop, MarcacaoDosServicosEPassoDoEsquemaRepetivel)
{
    // The list is kept in a local because passo is an iterator into it.
    const auto passos = zv::db::passosRegistrados();
    const auto passo = std::find_if(passos.begin(), passos.end(), [](const zv::db::PassoAtualizacao& p) {
        return p.id.startsWith(QStringLiteral("2026-12-13.40"));
    });
    ASSERT_NE(passo, passos.end());

    TelaEntrada tela;
    TFrmCFOP* f = abre(&tela, 0);
    solta();
    EXPECT_EQ(marcados(), QStringList{}) << "the look-up does not mark";
    f->fecha();
    solta();

    passo->corpo(db());
    EXPECT_EQ(marcados(), (QStringList{QStringLiteral("1933"), QStringLiteral("5933")}))
        << "descriptions with SERVIÇO or PRESTAÇÃO, accents and case ignored";
    // 6933 describes a service too, but 1933 and 5933 are already marked, so the call returns 0
    // and the count stays 2.
    sql(QStringLiteral("INSERT INTO CFOP (cdCFOP, dsCFOP, dsCFOP_Sai_na_Nota) VALUES ('6933', 'Prestação de serviço', 'X')"));
    EXPECT_EQ(MarcaCfopsServico(db()), 0);
    EXPECT_EQ(marcados().size(), 2) << "once a CFOP is marked nothing more is";

    // A store that marked its own services keeps its choice.
    sql(QStringLiteral("UPDATE CFOP SET dsStatus = NULL"));
    // 5102 is a sale, which the marking would not choose. Finding it alone afterwards shows that
    // one existing mark is enough to stop the step.
    sql(QStringLiteral("UPDATE CFOP SET dsStatus = 'S' WHERE cdCFOP = '5102'"));
    MarcaCfopsServico(db());
    EXPECT_EQ(marcados(), QStringList{QStringLiteral("5102")});
}

TEST_F(Cfop, ConsultaListaPorTipoEEntregaAoChamador)
{
    TelaEntrada tela;
    TFrmCFOP* f = abre(&tela, 2);
    solta();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Consulta de CFOP"));
    EXPECT_EQ(listados(f), (QStringList{QStringLiteral("1102"), QStringLiteral("1933"), QStringLiteral("2102")}))
        << "entry CFOPs with a nature only";
    EXPECT_EQ(f->LblListados->text(), QStringLiteral("Listados--> 3"));
    foto(f->window(), QStringLiteral("consulta_cfop.png"));

    digita(f->edtConsulta, QStringLiteral("5"));
    EXPECT_EQ(listados(f), QStringList{}) << "no exit CFOP for an invoice received";

    const struct {
        int tecla;
        QString texto;
        QStringList esperados;
    } casos[] = {
        {Qt::Key_F2, QStringLiteral("11"), {QStringLiteral("1102")}},
        {Qt::Key_F3, QStringLiteral("aquisi"), {QStringLiteral("1933")}},
        {Qt::Key_F4, QStringLiteral("compra"), {QStringLiteral("1102"), QStringLiteral("2102")}},
    };
    for (const auto& c : casos) {
        tecla(f->edtConsulta, c.tecla);
        // The search key must empty the field, or the next text would be added to the previous
        // one.
        EXPECT_TRUE(f->edtConsulta->text().isEmpty());
        digita(f->edtConsulta, c.texto);
        EXPECT_EQ(listados(f), c.esperados) << c.texto.toStdString();
    }
    tecla(f->edtConsulta, Qt::Key_F2);
    digita(f->edtConsulta, QStringLiteral("1102"));
    tecla(f->edtConsulta, Qt::Key_Return);
    solta();
    EXPECT_EQ(tela.recebido, (QStringList{QStringLiteral("2"), QStringLiteral("1102"), QStringLiteral("01"),
                                          QStringLiteral("COMPRA")}));
    EXPECT_EQ(tela.fechadas, 1);

    // Every CFOP for kind 0; Esc cancels; a closed caller is not called.
    auto* outra = new TelaEntrada;
    // The caller is on the heap so that it can be deleted further down while a look-up it opened
    // is still showing.
    f = abre(outra, 4);
    solta();
    tecla(f->edtConsulta, Qt::Key_Escape);
    solta();
    EXPECT_EQ(outra->cancelado, 4);
    f = abre(outra, 0);
    solta();
    EXPECT_EQ(listados(f).size(), 5);
    delete outra;
    // The key goes to the look-up after its caller is gone: Return has to run through without
    // touching the deleted object.
    tecla(f->edtConsulta, Qt::Key_Return);
    solta();
}
