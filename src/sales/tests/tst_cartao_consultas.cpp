/*
 * Checks the lookups that turn what a card terminal reports into the store's own data: card code,
 * fee, term, tax number and descriptive texts, and the counter that numbers transactions. The
 * tests with the ConsultasCartao fixture seed the registry with registro, or leave it empty on
 * purpose, and then read results, clerk messages and the log file. The code tables need no rows
 * and are tested without a fixture. Much of the value lies in the fallbacks: what comes back when
 * a name, a fee, a term or a code is not there.
 */
#include "TesteVendas.h"
#include "TextoTeste.h"
#include "TextosCartao.h"

#include "platform/core/Pastas.h"
#include "sales/cartao/ConsultasCartao.h"
#include "sales/cartao/TefCartao.h"
#include "sales/pagamento/modelo/Pagamento.h"

#include <QDir>
#include <QFile>

using namespace zv::vendas;
using zv::Currency;
using zv::teste::u;

namespace {

// Sets just the two fields that the type functions are tested on: the terminal's code and the
// system's own payment text.
TCartao cartaoDoTipo(const char* tipo, const char* sistema = "")
{
    TCartao c;
    c.tipoTransacao = QString::fromLatin1(tipo);
    c.TipoPagamentoSistema = u(sistema);
    return c;
}

} // namespace

// The card registry of a store: CIELO (11), REDECARD (12), AmericanExpress (13) and a brand whose
// name carries a quote (14).
class ConsultasCartao : public TesteVendas {
protected:
    void cartao(int cd, const char* nome, zv::db::Parametros colunas = {})
    {
        // Kind J keeps pessoa from adding a Cliente row. Columns are set by UPDATE afterwards, so
        // a card given no columns keeps the defaults of the table.
        pessoa(cd, nome, "J");
        insere("Cartao", {{"cdPessoa", cd}});
        for (const auto& [c, v] : colunas)
            sql(QStringLiteral("UPDATE Cartao SET %1 = :v WHERE cdPessoa = :cd").arg(QString::fromLatin1(c)), {{"v", v}, {"cd", cd}});
    }
    void registro()
    {
        // The four fees differ so that a result tells which column was read: 3.0 for plain credit,
        // 4.0 for store instalments, 5.0 for administrator instalments and 1.5 for debit.
        cartao(11, "CIELO", {{"nrTaxa", 3.0}, {"nrTaxa11", 4.0}, {"nrTaxa12", 5.0}, {"nrTaxa20", 1.5}});
        cartao(12, "REDECARD");
        cartao(13, "AmericanExpress");
        cartao(14, "O'BRIEN CARD");
    }
    QString logCartoes() const
    {
        QFile f(QDir(zv::pastas::estacao()).filePath(QStringLiteral("Log.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

// Reported names are matched through the alias table with bound values; an unknown one is logged,
// the clerk is warned and no other card's code is taken.
TEST_F(ConsultasCartao, CodigoPeloNomeRecebido)
{
    registro();
    // Several names lead to one card, and the lower-case entry shows that case does not matter.
    // The name with a quote would break a statement put together by joining text.
    const std::pair<const char*, int> conhecidos[] = {
        {"VISA", 11}, {"visanet", 11}, {"MASTERCARD", 12}, {"USEREDE", 12}, {"AMEX", 13}, {"O'BRIEN CARD", 14}};
    for (const auto& [nome, codigo] : conhecidos)
        EXPECT_EQ(TConsultaCartao::getCodigoCartao(db(), QString::fromLatin1(nome)), std::optional<int>(codigo)) << nome;
    EXPECT_TRUE(mensagens().registros().empty());
    // A stored name with trailing blanks (older data) is the same name.
    zv::db::executa(db(), QStringLiteral("UPDATE Pessoa SET nmPessoa = 'redecard ' WHERE cdPessoa = 12"));
    EXPECT_EQ(TConsultaCartao::getCodigoCartao(db(), QStringLiteral("MASTERCARD")), std::optional<int>(12));
    EXPECT_TRUE(mensagens().registros().empty());

    EXPECT_EQ(TConsultaCartao::getCodigoCartao(db(), QStringLiteral("ELO")), std::nullopt)
        << "an unknown name never takes the first card's fee and term";
    ASSERT_EQ(mensagens().registros().size(), 1u);
    EXPECT_EQ(mensagens().registros().at(0).titulo, u("O cartão ELO, não localizdo no banco de dados."));
    EXPECT_TRUE(logCartoes().contains(QStringLiteral("\nELO\n"))) << logCartoes().toStdString();
    EXPECT_TRUE(logCartoes().startsWith(QStringLiteral("--------------")));
}

TEST_F(ConsultasCartao, RegistroVazioAvisaDuasVezes)
{
    // registro is not called, so the Cartao table has no rows. The lookup gives no code and two
    // messages, the second being the one about the empty registry.
    EXPECT_EQ(TConsultaCartao::getCodigoCartao(db(), QStringLiteral("VISA")), std::nullopt);
    ASSERT_EQ(mensagens().registros().size(), 2u);
    EXPECT_EQ(mensagens().registros().at(1).titulo, u("Cartões não cadastrados no banco de dados."));
}

TEST_F(ConsultasCartao, TaxaEPrazoPeloTipoDePagamento)
{
    registro();
    // These fees depend on the number of instalments: 4.5 for 3 in the store's table, 0 for 2 in
    // the administrator's. A 0 counts as not set, so Parc. ADM with 2 falls back to the card's
    // 5.0, just as Parc. Loja with 2, which has no row, falls back to 4.0.
    insere("tb_TaxaCartaoParcelado", {{"cdCartao", 11}, {"parcela", 3}, {"taxa", QStringLiteral("4.5")}});
    insere("tb_TaxaCartaoParceladoADM", {{"cdCartao", 11}, {"parcela", 2}, {"taxa", QStringLiteral("0")}});
    struct Caso {
        int cartao;
        const char* tipo;
        int parcelas;
        double taxa;
    };
    // An unknown payment text takes the plain credit fee, a card without a row takes 2.0, and
    // DÉBITO in capitals still finds the debit fee.
    const Caso casos[] = {
        {99, "Crédito Vencimento", 1, 2.0}, // no registry row
        {11, "Crédito Vencimento", 1, 3.0}, {11, "DÉBITO", 1, 1.5},   {11, "Parc. Loja", 3, 4.5},
        {11, "Parc. Loja", 2, 4.0},         {11, "Parc. ADM", 2, 5.0}, {11, "outro", 1, 3.0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TConsultaCartao::getTaxaAdministracao(db(), c.cartao, u(c.tipo), c.parcelas), Currency::deDouble(c.taxa))
            << c.cartao << " " << c.tipo << " " << c.parcelas;

    // With no terms stored, debit (20) takes 1 day and credit 31. Once nrPrazo is 30 and
    // nrPrazoDebito 2, type 11 uses the first and type 20 the second; card 99 has no row and gets
    // 31.
    EXPECT_EQ(TConsultaCartao::getQtdDiasCadastro(db(), 12, 20), 1);
    EXPECT_EQ(TConsultaCartao::getQtdDiasCadastro(db(), 12, 10), 31);
    sql(QStringLiteral("UPDATE Cartao SET nrPrazo = 30, nrPrazoDebito = 2 WHERE cdPessoa = 12"));
    EXPECT_EQ(TConsultaCartao::getQtdDiasCadastro(db(), 12, 11), 30);
    EXPECT_EQ(TConsultaCartao::getQtdDiasCadastro(db(), 12, 20), 2);
    EXPECT_EQ(TConsultaCartao::getQtdDiasCadastro(db(), 99, 10), 31);

    insere("P_Juridica", {{"cdPessoa", 11}, {"CGC", QStringLiteral("01027058000191")}});
    EXPECT_EQ(TConsultaCartao::getCnpjCartao(db(), 11), QStringLiteral("01027058000191"));
    // Card 12 has no P_Juridica row, which gives empty text and not an error.
    EXPECT_EQ(TConsultaCartao::getCnpjCartao(db(), 12), QString());
    sql(QStringLiteral("UPDATE Cartao SET cdRede = 6 WHERE cdPessoa = 11"));
    EXPECT_TRUE(TConsultaCartao::isTEF(db(), 11));
    EXPECT_FALSE(TConsultaCartao::isTEF(db(), 12));
}

TEST(TabelasCartao, CodigosFixos)
{
    EXPECT_EQ(TConsultaCartao::getTband(QStringLiteral("Hiper")), QStringLiteral("07"));
    EXPECT_EQ(TConsultaCartao::getTband(QStringLiteral("MAESTRO")), QStringLiteral("99"));
    EXPECT_EQ(TConsultaCartao::getTband(QStringLiteral("american express")), QStringLiteral("03"));
    EXPECT_TRUE(TConsultaCartao::isObrigadoGrupoCartao(QStringLiteral("BA")));
    EXPECT_FALSE(TConsultaCartao::isObrigadoGrupoCartao(QStringLiteral("SE")));

    // 20 and 25 both give debit, while 26 and a text that is no number share the result of 10.
    const std::pair<const char*, const char*> tipos[] = {{"10", "Crédito Vencimento"}, {"11", "Parc. Loja"}, {"12", "Parc. ADM"},
                                                         {"20", "Débito"},             {"25", "Débito"},     {"26", "Crédito Vencimento"},
                                                         {"x", "Crédito Vencimento"}};
    for (const auto& [tipo, pagamento] : tipos)
        EXPECT_EQ(TConsultaCartao::getTipoPagamentoCartao(QString::fromLatin1(tipo)), u(pagamento)) << tipo;

    const std::pair<const char*, int> codigos[] = {{"11", 3}, {"12", 4}, {"21", 2}, {"10", 1}, {"", 1}};
    for (const auto& [tipo, codigo] : codigos)
        EXPECT_EQ(TConsultaCartao::getCodigoTipoCartao(cartaoDoTipo(tipo)), codigo) << tipo;

    EXPECT_EQ(TConsultaCartao::DescricaoTipoTransacao(cartaoDoTipo("11")), u("Cartão de Crédito Parcelado pelo Estabelecimento"));
    EXPECT_EQ(TConsultaCartao::DescricaoTipoTransacao(cartaoDoTipo("0")),
              u("Administrativas – Outras (Reimpressão, Iniciação de Terminal etc.)"));
    // With an empty type, and likewise with 42, the description comes from TipoPagamentoSistema.
    EXPECT_EQ(TConsultaCartao::DescricaoTipoTransacao(cartaoDoTipo("", "Parc. Loja")), u("Parc. Loja"));
    EXPECT_EQ(TConsultaCartao::DescricaoTipoTransacao(cartaoDoTipo("42", "Débito")), u("Débito"));

    const std::pair<const char*, const char*> bandeiras[] = {{"00001", "CIELO"},      {"10020", "BANESECARD"}, {"20037", "HIPERCARD"},
                                                             {"00009", "PAO DE AÇUCAR"}, {"10161", "ROTACARD"}, {"00000", ""},
                                                             {"99999", ""}};
    for (const auto& [codigo, nome] : bandeiras)
        EXPECT_EQ(TConsultaCartao::buscarNomeRedePeloCodigoBandeira(QString::fromLatin1(codigo)), u(nome)) << codigo;
}

// The transaction number: its own short transaction, 10000 sent once and the counter back at 1;
// a failed read throws (nothing is sent with number 0).
TEST_F(ConsultasCartao, NumeroDaTransacaoTefVoltaAUmDepoisDeDezMil)
{
    // Traced: 9998 becomes 9999, then 10000 is handed out while 1 is already stored, so the next
    // call returns 2 and number 1 is passed over after the turn.
    sql(QStringLiteral("UPDATE Sequencial SET nrTef = 9998 WHERE cdCodigo = 1"));
    EXPECT_EQ(TTefCartao::proximoNumeroTEF(db()), 9999);
    EXPECT_EQ(TTefCartao::proximoNumeroTEF(db()), 10000);
    EXPECT_EQ(um(QStringLiteral("SELECT nrTef FROM Sequencial WHERE cdCodigo = 1")).toInt(), 1);
    EXPECT_EQ(TTefCartao::proximoNumeroTEF(db()), 2);

    // recusa makes the UPDATE on Sequencial fail. The catch takes zv::Erro alone, so an exception
    // of another type would fail the test too.
    recusa(QStringLiteral("Sequencial"), QStringLiteral("UPDATE"));
    try {
        TTefCartao::proximoNumeroTEF(db());
        ADD_FAILURE() << "a failed read must not give a number";
    } catch (const zv::Erro& e) {
        EXPECT_TRUE(e.mensagem().startsWith(u("Não foi possível obter o número da transação TEF"))) << e.mensagem().toStdString();
    }
}
