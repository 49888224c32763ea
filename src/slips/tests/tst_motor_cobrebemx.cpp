#include "MotorBoletoTeste.h"
#include "slips/motor/ContaCorrenteCobreBemX.h"

#include <QDir>
#include <QFileInfo>

using namespace zv::boletos;

namespace {

class MotorCobreBemX : public MotorBoletoTeste {};

// The layout names come in a fixed order, the first being the default.
TEST_F(MotorCobreBemX, LayoutsEmOrdemFixa)
{
    EXPECT_EQ(TContaCorrenteCobreBemX::LayoutsBoleto(),
              (QStringList{QStringLiteral("PADRÃO"), QStringLiteral("CARNÊ"), QStringLiteral("FATURA"), QStringLiteral("ENTREGA")}));
}

// Documents given as texts become titles of the engine: amounts with a comma, dates
// "DD/MM/YYYY", "<br>" as line break, the remittance written where the screen says.
TEST_F(MotorCobreBemX, DocumentosViramTitulosERemessa)
{
    TContaCorrenteCobreBemX cc(banco(341));
    auto& documento = cc.AdicionaDocumentoCobranca();
    preenche(documento, QStringLiteral("123"), QStringLiteral("1.234,56"));
    TContaCorrenteCobreBemX::TDadoLivre& dado = documento.AdicionaMeuDado();
    dado.Nome = QStringLiteral("Pedido");
    dado.Valor = QStringLiteral("778");
    cc.PadroesBoletoImpresso.LayoutBoleto = QStringLiteral("CARNÊ");
    const TComponenteBoleto c = cc.componente();
    ASSERT_EQ(c.ListadeBoletos.size(), 1);
    const TTituloBoleto& t = c.ListadeBoletos.first();
    EXPECT_EQ(c.layoutImpressao, TLayoutImpressao::lCarne);
    EXPECT_EQ(t.NossoNumero, QStringLiteral("00000123"));
    EXPECT_EQ(t.ValorDocumento, zv::Currency::deTexto(QStringLiteral("1234,56")));
    EXPECT_EQ(t.Vencimento, QDate(2026, 4, 10));
    EXPECT_EQ(t.ValorMoraJuros, zv::Currency::deTexto(QStringLiteral("4,07")));
    EXPECT_EQ(t.Mensagem, QStringLiteral("NÃO RECEBER APÓS 30 DIAS\nRef. Documento(s): 1001-1\nPedido: 778"));
    EXPECT_EQ(t.Sacado.cep, QStringLiteral("49000000"));
    EXPECT_EQ(t.CodigoBarras.size(), 44);

    cc.ArquivoRemessa.Diretorio = pasta() + QStringLiteral("/Boletos/Remessa");
    cc.ArquivoRemessa.Arquivo = QStringLiteral("../../fora/123.txt");
    cc.ArquivoRemessa.Layout = QStringLiteral("CNAB400");
    const QString caminho = cc.GravaArquivoRemessa();
    EXPECT_EQ(caminho, QDir(cc.ArquivoRemessa.Diretorio).filePath(QStringLiteral("123.txt")));
    EXPECT_TRUE(le(caminho).startsWith("01REMESSA01COBRANCA"));

    cc.ArquivoRemessa.Layout = QStringLiteral("CNAB240");
    EXPECT_THROW(cc.GravaArquivoRemessa(), zv::Erro);
}

// Banco do Brasil: the assignor code and the variation "019" go into the agreement field.
TEST_F(MotorCobreBemX, BancoDoBrasilComConvenioEVariacao)
{
    TContaCorrenteCobreBemX cc(banco(1));
    preenche(cc.AdicionaDocumentoCobranca(), QStringLiteral("5"), QStringLiteral("10,00"));
    cc.CodigoCedente = QStringLiteral("7654321");
    cc.OutroDadoConfiguracao1 = QStringLiteral("018");
    cc.ArquivoRemessa.Diretorio = pasta() + QStringLiteral("/Boletos/Remessa");
    cc.ArquivoRemessa.Arquivo = QStringLiteral("5.txt");
    cc.ArquivoRemessa.Layout = QStringLiteral("CNAB240");
    const QByteArray arquivo = le(cc.GravaArquivoRemessa());
    // Positions 33-52 of the header: agreement (9), "0014", portfolio (2), variation (3), two blanks.
    EXPECT_EQ(arquivo.mid(32, 20), QByteArray("007654321001417018  "));
}

// Printing previews every document; a document without postal code, date or value is refused
// with a message instead of being sent with a made-up one.
TEST_F(MotorCobreBemX, ImprimeERecusaDocumentoIncompleto)
{
    TContaCorrenteCobreBemX cc(banco(237));
    preenche(cc.AdicionaDocumentoCobranca(), QStringLiteral("1"), QStringLiteral("100,00"));
    preenche(cc.AdicionaDocumentoCobranca(), QStringLiteral("2"), QStringLiteral("50,00"));
    cc.ImprimeBoletos();
    EXPECT_EQ(visualizacoes, 1);

    cc.PadroesBoletoImpresso.NomeImpressora = QStringLiteral("CutePDF Writer");
    const QString pdf = cc.ImprimeBoletosSemPreview();
    EXPECT_TRUE(le(pdf).startsWith("%PDF"));
    EXPECT_EQ(QFileInfo(pdf).absolutePath(), QDir::cleanPath(pasta() + QStringLiteral("/../Boletos/PDF/04-2026")));

    struct Caso {
        std::function<void(TContaCorrenteCobreBemX::TDocumentoCobranca&)> muda;
        const char* mensagem;
    } casos[] = {{[](auto& d) { d.CepSacado.clear(); }, "CEP do sacado inválido no documento 1001-1!"},
                 {[](auto& d) { d.DataVencimento = QStringLiteral("31/02/2026"); }, "Data inválida em DataVencimento: 31/02/2026"},
                 {[](auto& d) { d.ValorDocumento = QStringLiteral("0,00"); }, "Valor do boleto inválido!"}};
    for (const Caso& caso : casos) {
        TContaCorrenteCobreBemX outro(banco(237));
        auto& d = outro.AdicionaDocumentoCobranca();
        preenche(d, QStringLiteral("3"), QStringLiteral("10,00"));
        caso.muda(d);
        try {
            outro.ImprimeBoletos();
            ADD_FAILURE() << caso.mensagem;
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(caso.mensagem));
        }
    }
}

} // namespace
