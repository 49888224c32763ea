// A registered Caixa account whose slips would carry one beneficiary code ("Conta Corrente") and
// its remittance another ("Cadastro no banco"): each of the three issues refuses it before it
// writes anything, and the same code written with leading zeros is the same code.
#include "MotorBoletoTeste.h"
#include "platform/core/Erro.h"
#include "slips/impressos2/EmissaoImpressos2.h"
#include "slips/proprio/ConfigBoleto.h"
#include "slips/proprio/EmissaoProprio.h"

#include <functional>

using namespace zv::boletos;

namespace {

class EmissaoCodigoCaixa : public MotorBoletoTeste {
protected:
    void SetUp() override
    {
        MotorBoletoTeste::SetUp();
        sql(QStringLiteral("UPDATE Banco SET tpBoleto = 'G', cdCodigoBanco = '654321', NossoNumero = 41 WHERE cdBanco = 104"));
    }
    qint64 contadorCaixa() { return um(QStringLiteral("SELECT NossoNumero FROM Banco WHERE cdBanco = 104")).toLongLong(); }
    int linhas(const char* tabela) { return um(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt(); }

    // A loose slip of 100,00 due 10/04/2026 for customer 10 on the Caixa account, by each issue.
    void proprio()
    {
        const auto conta = leContaBoleto(db(), 104, QStringLiteral("123456"));
        ASSERT_TRUE(conta.has_value());
        const PedidoBoleto pedido{*conta, 10, {}, true, zv::Currency::deTexto(QStringLiteral("100")), QDate(2026, 4, 10),
                                  QDate(2026, 3, 16), {}};
        EmissaoBoleto(db(), TfrmConfigBoleto::calculoPadrao(), 7).emite(pedido);
    }
    void impressos2()
    {
        PedidoImpressos2 p;
        p.conta = banco(104);
        p.sacado = {10, QStringLiteral("MARIA DA SILVA"), QStringLiteral("123.456.789-09"), QStringLiteral("RUA DAS FLORES,15"),
                    QStringLiteral("CENTRO"), QStringLiteral("ARACAJU"), QStringLiteral("SE"), QStringLiteral("49000-000")};
        p.avulso = true;
        p.valorAvulso = zv::Currency::deTexto(QStringLiteral("100"));
        p.dtVencimento = QDate(2026, 4, 10);
        p.dtDocumento = p.dtProcessamento = QDate(2026, 3, 16);
        const ResultadoImpressos2 r = EmissaoImpressos2(db(), 7).emite(p);
        if (!r.falhas.isEmpty())
            throw zv::Erro(r.falhas.join(QStringLiteral(" / ")));
    }
    void comRemessa()
    {
        const TBanco conta = banco(104);
        auto c = TNEGBoleto::ConfiguraComponenteACBrBoleto(conta, std::nullopt, 0);
        TBoleto b = boleto(conta, "100", QStringLiteral("1001-1"), QDate(2026, 4, 10));
        TNEGBoleto::EmiteBoleto(db(), *c, b, 0, 7);
    }
};

TEST_F(EmissaoCodigoCaixa, CodigosDiferentesRecusadosAntesDeGravarMesmoCodigoComZerosEmite)
{
    const std::pair<const char*, std::function<void()>> emissoes[] = {
        {"boleto próprio", [this] { proprio(); }},
        {"boletos impressos 2", [this] { impressos2(); }},
        {"boletos com remessa", [this] { comRemessa(); }},
    };
    for (const auto& [nome, emite] : emissoes) {
        SCOPED_TRACE(nome);
        try {
            emite();
            ADD_FAILURE() << "emitiu com códigos diferentes";
        } catch (const zv::Erro& e) {
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("\"Conta Corrente\" (123456)"))) << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("\"Cadastro no banco\" (654321)"))) << e.mensagem().toStdString();
        }
    }
    EXPECT_EQ(contadorCaixa(), 41);
    EXPECT_EQ(linhas("Boleto"), 0);
    EXPECT_EQ(linhas("LogEventos"), 0);

    // The registration written with leading zeros is the account's code: each issue takes the next number.
    sql(QStringLiteral("UPDATE Banco SET cdCodigoBanco = '00123456' WHERE cdBanco = 104"));
    for (const auto& [nome, emite] : emissoes) {
        SCOPED_TRACE(nome);
        EXPECT_NO_THROW(emite());
    }
    EXPECT_EQ(contadorCaixa(), 44);
    EXPECT_EQ(linhas("Boleto"), 3);
}

} // namespace
