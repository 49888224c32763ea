// The NF-e items of the menu open their screens; the screens show the issued notes and hand their
// tasks to the NF-e component, showing its answer.
#include "TestePrincipal.h"
#include "fiscal/RegistroFiscal.h"
#include "fiscal/nfe/CartaCorrecao.h"
#include "fiscal/nfe/ConsultaNFe.h"
#include "fiscal/nfe/Contingencia.h"
#include "fiscal/nfe/GeraDist.h"
#include "fiscal/nfe/PastasXmlNfe.h"
#include "platform/core/Pastas.h"
#include "platform/db/Relogio.h"
#include "platform/nfe/NfeUtil.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace zv::fiscal;

namespace {

class TelasNfe : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        if (!TemTela(QStringLiteral("MiPisCofins")))
            zv::fiscal::registraTelas();
        zv::db::Relogio::fixaServidor(QDateTime(QDate(2026, 3, 20), QTime(10, 0)));
        // Shown, so the child windows are sized in a laid-out work area as in the program.
        p->show();
        zv::teste::processa();
    }
    void TearDown() override
    {
        zv::nfe::defineFabricaNfeUtil({});
        zv::db::Relogio::libera();
        TestePrincipal::TearDown();
    }
    QWidget* abre(const char* nomeItem)
    {
        const QString nome = QString::fromLatin1(nomeItem);
        item(nome)->trigger();
        zv::teste::processa();
        return TelaAberta(nome);
    }
    // A launch with an access key (or none), its protocol and cancel mark.
    void nota(const char* numero, const char* chave, const char* protocolo, bool cancelada, QDate emissao = QDate(2026, 3, 10))
    {
        zv::teste::insere(db(), QStringLiteral("Lancto"),
                          {{QStringLiteral("dsLancamento"), QString::fromLatin1(numero)}, {QStringLiteral("cdPessoa"), 1},
                           {QStringLiteral("dsStatus"), QStringLiteral("F")}, {QStringLiteral("dtEmissao"), emissao},
                           {QStringLiteral("dsModelo"), QStringLiteral("55")}, {QStringLiteral("vlValor"), 12.5},
                           {QStringLiteral("nrChvAcesso"), chave ? QVariant(QString::fromLatin1(chave)) : QVariant()},
                           {QStringLiteral("nrProtocolo"), protocolo ? QVariant(QString::fromLatin1(protocolo)) : QVariant()},
                           {QStringLiteral("dsCancelado"), cancelada ? QVariant(QStringLiteral("S")) : QVariant()}});
    }
    static QStringList coluna(QTableWidget* g, int c)
    {
        QStringList r;
        for (int l = 0; l < g->rowCount(); ++l)
            r << g->item(l, c)->text();
        return r;
    }
};

} // namespace

// Each item (hidden by design) opens its screen when chosen, with the screen's caption; none of
// them is dead.
TEST_F(TelasNfe, ItensNfeAbremSuasTelasPeloMenu)
{
    struct Caso {
        const char* item;
        int tag;
        const char* modo;
        const char* tela;
        const char* titulo;
    };
    const Caso casos[] = {
        {"ConsultadeNFe1", 40, "0", "FrmConsultaNFe", "Consulta de NF-e e NFC-e emitidas pelo sistema"},
        {"GeraXMLdedistribuio1", 61, "V", "FrmGeraDist", "XML de Distribuição"},
        {"CartadeCorreoEletrnica1", 60, "V", "FrmCartaCorrecao", "Carta de Correção Eletrônica"},
        {"NotaFiscaEletrnicadeContingncia1", 253, "V", "FrmContingencia", "Nota Fiscal de Contingência"},
    };
    EstadoLogin().dsRazaoSocial = QStringLiteral("LOJA EXEMPLO LTDA");
    EstadoLogin().dsLogradouro = QStringLiteral("RUA DAS FLORES");
    EstadoLogin().nrSegundos = QStringLiteral("30");
    for (const Caso& c : casos)
        permite(c.tag, QString::fromLatin1(c.modo));
    for (const Caso& c : casos) {
        QWidget* t = abre(c.item);
        ASSERT_NE(t, nullptr) << c.item;
        EXPECT_EQ(t->objectName(), QString::fromLatin1(c.tela));
        EXPECT_EQ(t->windowTitle(), QString::fromUtf8(c.titulo));
        zv::teste::foto(p, QStringLiteral("menu-%1.png").arg(QString::fromLatin1(c.item)));
        fecha(QString::fromLatin1(c.item));
    }
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(u'|').toStdString();
}

// The consultation lists the keyed launches of the period under the store's name; the contingency
// screen only those without a protocol and not cancelled, and "Enviar" says the component lacks it.
TEST_F(TelasNfe, ConsultaListaAsNotasEContingenciaAsPendentes)
{
    zv::teste::insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 1}, {QStringLiteral("nmPessoa"), QStringLiteral("MARIA")}});
    nota("100", "28260312345678000190550010000001001000001001", "128260000000001", false);
    nota("101", "28260312345678000190550010000001011000001011", nullptr, false);
    nota("102", "28260312345678000190550010000001021000001021", nullptr, true);
    nota("103", nullptr, nullptr, false);                                                  // no NF-e
    nota("99", "28260212345678000190550010000000991000000991", nullptr, false, QDate(2026, 2, 27)); // before the period
    EstadoLogin().dsRazaoSocial = QStringLiteral("LOJA EXEMPLO LTDA");
    permite(40, QStringLiteral("0"));
    permite(253, QStringLiteral("V"));

    auto* consulta = qobject_cast<TFrmConsultaNFe*>(abre("ConsultadeNFe1"));
    ASSERT_NE(consulta, nullptr);
    EXPECT_EQ(consulta->LblRazaoSocial->text(), QStringLiteral("LOJA EXEMPLO LTDA"));
    EXPECT_EQ(coluna(consulta->DbgNotas, 0), (QStringList{QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("102")}));
    EXPECT_EQ(coluna(consulta->DbgNotas, 8),
              (QStringList{QStringLiteral("Autorizada"), QStringLiteral("Pendente"), QStringLiteral("Cancelada")}));
    EXPECT_EQ(consulta->DbgNotas->item(0, 5)->text(), QStringLiteral("12,50"));
    consulta->DtInicial->setDate(QDate(2026, 2, 1));
    consulta->BtnConsultar->click();
    EXPECT_EQ(coluna(consulta->DbgNotas, 0).first(), QStringLiteral("99"));

    auto* contingencia = qobject_cast<TFrmContingencia*>(abre("NotaFiscaEletrnicadeContingncia1"));
    ASSERT_NE(contingencia, nullptr);
    EXPECT_EQ(coluna(contingencia->DbgNotas, 0), (QStringList{QStringLiteral("99"), QStringLiteral("101")}));
    contingencia->BtnEnviar->click();
    EXPECT_EQ(mensagens().ultimo(), mensagemEnvioContingencia());
    zv::teste::foto(p, QStringLiteral("contingencia-pendentes.png"));
}

// "Gerar" hands the request XML to the component: its document goes to the month's distribution
// folder and its message is shown; a component that is not available is told as it says.
TEST_F(TelasNfe, GeraDistGravaODocumentoDoComponenteOuMostraSuaRecusa)
{
    QDir().mkpath(zv::pastas::programa());
    const QString pedido = QDir(zv::pastas::programa()).filePath(QStringLiteral("pedido 1.xml"));
    QFile f(pedido);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<envEvento/>");
    f.close();
    permite(61, QStringLiteral("V"));
    auto* tela = qobject_cast<TFrmGeraDist*>(abre("GeraXMLdedistribuio1"));
    ASSERT_NE(tela, nullptr);
    tela->EdtArquivo->setText(pedido);

    auto roteiro = std::make_shared<zv::nfe::NfeUtilRoteiro::Roteiro>();
    roteiro->xmlDistribuicao = "<procEventoNFe/>";
    roteiro->mensagemDistribuicao = QStringLiteral("Evento registrado e vinculado a NF-e");
    zv::nfe::defineFabricaNfeUtil([roteiro] { return std::make_unique<zv::nfe::NfeUtilRoteiro>(roteiro); });
    tela->BtnGerar->click();
    ASSERT_EQ(roteiro->chamadas.size(), 1u);
    EXPECT_EQ(roteiro->chamadas[0].xmlPedido, QByteArray("<envEvento/>"));
    QFile gerado(QDir(raizXmlNfe()).filePath(QStringLiteral("Distribuição/03-2026/pedido_1.xml")));
    ASSERT_TRUE(gerado.open(QIODevice::ReadOnly));
    EXPECT_EQ(gerado.readAll(), QByteArray("<procEventoNFe/>"));
    EXPECT_TRUE(tela->MemoResultado->toPlainText().contains(roteiro->mensagemDistribuicao));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("XML de distribuição gerado com sucesso!"));

    // The component answers no document: its message, nothing written, no success.
    gerado.close();
    QFile::remove(gerado.fileName());
    roteiro->xmlDistribuicao.clear();
    roteiro->mensagemDistribuicao = QStringLiteral("Rejeição: evento não encontrado");
    tela->BtnGerar->click();
    EXPECT_FALSE(QFile::exists(gerado.fileName()));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Rejeição: evento não encontrado"));

    zv::nfe::defineFabricaNfeUtil({});
    tela->BtnGerar->click();
    EXPECT_EQ(mensagens().ultimo(), zv::nfe::mensagemNfeIndisponivel());
    EXPECT_FALSE(QFile::exists(gerado.fileName()));
    zv::teste::foto(p, QStringLiteral("geradist-indisponivel.png"));
}

// The correction letter shows the issuer's data of the settings and says the component lacks the event.
TEST_F(TelasNfe, CartaCorrecaoMostraOEmitenteEDizQueOComponenteNaoEnvia)
{
    EstadoLogin().dsRazaoSocial = QStringLiteral("LOJA EXEMPLO LTDA");
    EstadoLogin().dsLogradouro = QStringLiteral("RUA DAS FLORES");
    EstadoLogin().dsNumero = QStringLiteral("15");
    EstadoLogin().dsBairro = QStringLiteral("CENTRO");
    EstadoLogin().dsCEP = QStringLiteral("49000000");
    EstadoLogin().dstelefone = QStringLiteral("7932110000");
    EstadoLogin().dsUf = QStringLiteral("SE");
    permite(60, QStringLiteral("V"));
    auto* tela = qobject_cast<TFrmCartaCorrecao*>(abre("CartadeCorreoEletrnica1"));
    ASSERT_NE(tela, nullptr);
    const std::pair<QLineEdit*, const char*> campos[] = {
        {tela->EdtRazaoSocial, "LOJA EXEMPLO LTDA"}, {tela->EdtLogradouro, "RUA DAS FLORES"}, {tela->EdtNumero, "15"},
        {tela->EdtBairro, "CENTRO"}, {tela->EdtCep, "49000000"}, {tela->EdtTelefone, "7932110000"}, {tela->EdtUf, "SE"}};
    for (const auto& [campo, valor] : campos)
        EXPECT_EQ(campo->text(), QString::fromLatin1(valor)) << campo->objectName().toStdString();
    tela->BtnEnviar->click();
    EXPECT_EQ(mensagens().ultimo(), mensagemEnvioCartaCorrecao());
}
