// Store settings read one column at a time from the first Configuracao row.
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/FuncoesBanco.h"
#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "LojaTeste.h"
#include "frame/store/NEGLoja.h"

namespace {

// Checks that the store settings read from the Configuracao table come out as expected, both when
// a value is missing and when it is stored. Tables pair a column name with the static getter that
// should read it, grouped by result type, and the tests loop over them: write the column with
// config(), call the getter, compare. Getters that change or combine what is stored are tested
// separately. Each getter is called again right after a write and must show the new value, so the
// settings cannot be cached without breaking these tests.
struct Logico {
    const char* coluna;
    // A plain function pointer fits because the getters are static members and need no TNEGLoja
    // object.
    bool (*getter)();
};

// HabilitaLoteValidade is listed twice on purpose: two getters read that one column and both have
// to follow it.
const Logico Logicos[] = {
    {"BloquearVendaAbaixoDoCustoFinal", &TNEGLoja::getBloquearVendaAbaixoDoCustoFinal},
    {"bloquearDescontoAtacado", &TNEGLoja::getConfiguracaoBloquearDescontoAtacado},
    {"BloqueiaPrevenda", &TNEGLoja::getConfiguracaoBloqueiaPrevenda},
    {"CobrarServico", &TNEGLoja::getConfiguracaoCobrarServico},
    {"DanfeDuasLinhas", &TNEGLoja::getConfiguracaodanfeDuasLinhas},
    {"DescontoCliente", &TNEGLoja::getConfiguracaoDescontoAutomaticoPorCliente},
    {"UsaComanda", &TNEGLoja::getConfiguracaoExibirComanda},
    {"ExibirPrecoTotalComandaCozinha", &TNEGLoja::getConfiguracaoExibirPrecoTotalComandaCozinha},
    {"HabilitaLoteValidade", &TNEGLoja::getConfiguracaoHabilitarLoteValidade},
    {"HabilitaLoteValidade", &TNEGLoja::getUsarLoteConfiguracao},
    {"InserirMesmoProdutoPrevenda", &TNEGLoja::getConfiguracaoInserirMesmoProdutoPrevenda},
    {"livraria", &TNEGLoja::getConfiguracaoIsLivraria},
    {"LimitarDescontoFornecedor", &TNEGLoja::getConfiguracaoLimitarDescontoFornecedor},
    {"PerguntarSeEntregaBalcao", &TNEGLoja::getConfiguracaoPerguntarSeEntregaBalcao},
    {"testFinanConfPrevenda", &TNEGLoja::getConfiguracaoTestarFinanceiroNaConfirmacaoPrevenda},
    {"UsaOutroEnderecoEntrega", &TNEGLoja::getConfiguracaoUsaOutroEnderecoEntrega},
    {"UsaVornDelivery", &TNEGLoja::getConfiguracaoUsaVornDelivery},
    {"ExibirQuantidadesReservadasPreVenda", &TNEGLoja::getExibirQuantidadesReservadasPreVenda},
    {"InformarRemarcacao", &TNEGLoja::getInformarRemarcacaoConfiguracao},
    {"ValidarEstoqueZeradoOS", &TNEGLoja::getValidarEstoqueZeradoOS},
    {"CortarPapel40ColunasPreVenda", &TNEGLoja::CortarPapel40ColunasPreVenda},
    {"ImprimirComprovanteDetalhado", &TNEGLoja::ImprimirComprovantePreVendaDetalhado},
    {"RemarcarPrecosAutomaticamente", &TNEGLoja::RemarcarPrecosAutomaticamente},
};

struct Letra {
    const char* coluna;
    // The one stored text that must read as true. It is kept per entry because Campo_16 uses "1"
    // where the others use "S".
    const char* verdadeira;
    bool (*getter)();
};

const Letra Letras[] = {
    {"campo_30", "S", &TNEGLoja::getConfiguracaoAlterarClienteNaPrevenda},
    {"pv_destaque", "S", &TNEGLoja::getConfiguracaoDestacarItensOcupadosPreVenda},
    {"Campo_48", "S", &TNEGLoja::getConfiguracaoSelecionarCFOPPrevenda},
    {"Campo_16", "1", &TNEGLoja::getConfiguracaoTestarFinanceiroNaPrevenda},
    {"dsBloqAtrazo", "S", &TNEGLoja::getConfiguracaoTestarSeClienteEmDia},
    {"dsChequeDev", "S", &TNEGLoja::getConfiguracaoTestarSeClientePossuiChequeDevolvido},
    {"dsBloqEstqNegativo", "S", &TNEGLoja::getConfiguracaoVenderComEstoqueNegativo},
    {"dsOcultaReferencia", "S", &TNEGLoja::getdsOcultaReferenciaConfiguracao},
    {"Campo_7", "S", &TNEGLoja::SelecionarFormaPagamentoPrevenda},
};

struct Texto {
    const char* coluna;
    QString (*getter)();
};

// Only getters that return the stored text unchanged belong here, because the loop writes a
// lower-case "x" and expects it back. One that converts to upper case, such as
// getNomeEmpresaConfiguracao, would fail. Campo_8 appears twice because two getters read it.
const Texto Textos[] = {
    {"dsCGC", &TNEGLoja::getCongiguracaoCNPJ},
    {"dsInscricao", &TNEGLoja::getConfiguracaoIE},
    {"IEMUNICIPAL", &TNEGLoja::getConfiguracaoIM},
    {"dsEmail", &TNEGLoja::getConfiguracaoEnderecoEmail},
    {"dsEnviaEmail", &TNEGLoja::getEnviaEmailConfiguracao},
    {"dsSenhaEmail", &TNEGLoja::getSenhaEmailConfiguracao},
    {"obsServicoOs", &TNEGLoja::getConfiguracaoObsServicoOs},
    {"Campo_41", &TNEGLoja::getConfiguracaoOtimizaBusca},
    {"Campo_8", &TNEGLoja::getConfiguracaoRamoAtividade},
    {"Campo_8", &TNEGLoja::getConfiguracaotipoAtividade},
    {"tpEmpresa", &TNEGLoja::getConfiguracaoRegimeTributario},
    {"tipoCampoDanf", &TNEGLoja::getConfiguracaotipoCampoDanf},
    {"dsPrazoOrcamento", &TNEGLoja::getDsPrazoOrcamentoConfiguracao},
    {"dsEndereco", &TNEGLoja::getEnderecoEmpresaConfiguracao},
    {"dsObsPrevenda", &TNEGLoja::getMensagemPromocionalConfiguracao},
    {"dsRazaoSocial", &TNEGLoja::getRazaoSocialConfiguracao},
    {"dsUf", &TNEGLoja::getUF},
};

struct Inteiro {
    const char* coluna;
    int (*getter)();
};

// The column name also decides the expected fallback in SemLinhaTudoNeutro: names starting with
// "Casas" expect 2, the rest 0. A new column with another default needs that condition extended.
const Inteiro Inteiros[] = {
    {"Campo_17", &TNEGLoja::getConfiguracaoAmbienteNFe},
    {"CasasPreco", &TNEGLoja::getConfiguracaoCasasDecimaisPreco},
    {"CasasPreco", &TNEGLoja::getConfiguracaoVCasasPreco},
    {"CasasQtd", &TNEGLoja::getConfiguracaoCasasDecimaisQuantidade},
    {"cdServico", &TNEGLoja::getConfiguracaoCdServico},
    {"nrGarantiaPecas", &TNEGLoja::getConfiguracaoNrGarantiaPecas},
    {"nrGarantiaServicos", &TNEGLoja::getConfiguracaoNrGarantiaServicos},
    {"nrRetornoLigacao", &TNEGLoja::getConfiguracaonrRetornoLigacao},
    {"ordemImpressaoPreVenda", &TNEGLoja::getConfiguracaoOrdemImpressaoPreVenda},
    {"dsDiasAtrazo", &TNEGLoja::getConfiguracaoQuantideDiasParaCobranca},
};

struct Numero {
    const char* coluna;
    // A std::function instead of a function pointer, since the getters do not share one return
    // type. The lambdas bring them all to double, and getConfiguracaoNrLimiteCredito needs
    // paraDouble() for that.
    std::function<double()> getter;
};

const Numero Numeros[] = {
    {"BsCalcICMSSubst", [] { return TNEGLoja::getConfiguracaoAliqCreditoSimples(); }},
    {"aliqIcmsSimples", [] { return TNEGLoja::getConfiguracaoAliqIcmsSimples(); }},
    {"NrCustoFixo", [] { return TNEGLoja::getConfiguracaoCustoFixo(); }},
    {"NrOutrosImpostos", [] { return TNEGLoja::getConfiguracaoImpostosFederais(); }},
    {"dsPorcDesconto", [] { return TNEGLoja::getConfiguracaoDescontoMaximoPermitido(); }},
    {"nrLimiteCredito", [] { return TNEGLoja::getConfiguracaoNrLimiteCredito().paraDouble(); }},
    {"nrVersaoBanco", [] { return TNEGLoja::getVersaoBanco(); }},
};

} // namespace

// SemLinhaTudoNeutro deletes the settings row while the other tests count on it being there, so
// the fixture has to provide a freshly seeded row for each test.
class Configuracoes : public LojaTeste {};

TEST_F(Configuracoes, SemLinhaTudoNeutro)
{
    // With no row at all the getters must still return a neutral value instead of failing. This is
    // a different case from a row whose columns are null.
    zv::db::executa(db(), QStringLiteral("DELETE FROM Configuracao"));
    for (const Logico& l : Logicos)
        EXPECT_FALSE(l.getter()) << l.coluna;
    for (const Letra& l : Letras)
        EXPECT_FALSE(l.getter()) << l.coluna;
    // QString() compares equal to any empty string, so this accepts a null text as well as an
    // empty one.
    for (const Texto& t : Textos)
        EXPECT_EQ(t.getter(), QString()) << t.coluna;
    // The numbers of decimals not set are the usual two.
    for (const Inteiro& i : Inteiros)
        EXPECT_EQ(i.getter(), QByteArray(i.coluna).startsWith("Casas") ? 2 : 0) << i.coluna;
    for (const Numero& n : Numeros)
        EXPECT_EQ(n.getter(), 0.0) << n.coluna;
    EXPECT_EQ(TNEGLoja::getFlagEmpresaConfiguracao(), QString());
    EXPECT_EQ(TNEGLoja::getNomeEmpresaConfiguracao(), QString());
    // Five parts joined by four bars. Empty parts keep their bar, so a part can still be found by
    // its position.
    EXPECT_EQ(TNEGLoja::getComplementoEnderecoEmpresaConfiguracao(), QStringLiteral("||||"));
    const TDadosEndereco e = TNEGLoja::getConfiguracaoEndereco();
    EXPECT_TRUE(e.nmLogradouro.isEmpty() && e.dsCidade.isEmpty() && e.nrNumero.isEmpty());
    // Without a row the municipality code is 0; with a row whose code is null it is -1, as
    // ConversoesEFormas checks.
    EXPECT_EQ(e.cdMunicipio, 0);
    // Starts as false so that the true expected below can only come from the getter writing to its
    // argument.
    bool perguntar = false;
    EXPECT_FALSE(TNEGLoja::getImprimirRequisicao40ColunasConfiguracao(perguntar));
    EXPECT_TRUE(perguntar);
}

TEST_F(Configuracoes, NuloLeComoNeutroEValorComoGravado)
{
    // The seeded row holds nulls.
    for (const Logico& l : Logicos)
        EXPECT_FALSE(l.getter()) << l.coluna;
    for (const Numero& n : Numeros)
        EXPECT_EQ(n.getter(), 0.0) << n.coluna;

    // Writing 0 after 1 shows that the getter follows the stored value and does not merely test
    // that the column is filled.
    for (const Logico& l : Logicos) {
        config(QString::fromLatin1(l.coluna), 1);
        EXPECT_TRUE(l.getter()) << l.coluna;
        config(QString::fromLatin1(l.coluna), 0);
        EXPECT_FALSE(l.getter()) << l.coluna;
    }
    for (const Texto& t : Textos) {
        config(QString::fromLatin1(t.coluna), QStringLiteral("x"));
        EXPECT_EQ(t.getter(), QStringLiteral("x")) << t.coluna;
    }
    // The number grows with each entry, so a getter bound to the wrong column does not match by
    // luck: Campo_17 gets 1, CasasPreco gets 2 for its first getter and 3 for its second, and
    // dsDiasAtrazo ends with 10.
    int n = 0;
    for (const Inteiro& i : Inteiros) {
        config(QString::fromLatin1(i.coluna), ++n);
        EXPECT_EQ(i.getter(), n) << i.coluna;
    }
    for (const Numero& c : Numeros) {
        // 12.5 has a fraction, so a getter that went through an integer would return 12 and fail.
        config(QString::fromLatin1(c.coluna), 12.5);
        EXPECT_DOUBLE_EQ(c.getter(), 12.5) << c.coluna;
    }
}

// A new database starts with two decimals for prices and quantities; a row from before the
// setting existed (NULL) reads the same, while a stored number stands.
TEST_F(Configuracoes, CasasDecimaisComecamEmDuasENuloLeComoDuas)
{
    // Read before anything is written, so this checks the value the seeded row starts with. The
    // null case comes after the loop below.
    EXPECT_EQ(TNEGLoja::getConfiguracaoVCasasPreco(), 2);
    EXPECT_EQ(TNEGLoja::getConfiguracaoCasasDecimaisQuantidade(), 2);
    // An invalid QVariant stores NULL, which turns the row into one that never had these settings
    // filled.
    for (const char* coluna : {"CasasPreco", "CasasQtd"})
        config(QString::fromLatin1(coluna), QVariant());
    EXPECT_EQ(TNEGLoja::getConfiguracaoVCasasPreco(), 2);
    EXPECT_EQ(TNEGLoja::getConfiguracaoCasasDecimaisPreco(), 2);
    EXPECT_EQ(TNEGLoja::getConfiguracaoCasasDecimaisQuantidade(), 2);
    TEstadoLogin e;
    // The login state takes its values from a record read by LeConfiguracao, not through the
    // getters, so the fallback to two decimals has to hold on this path too.
    e.copiaConfiguracao(LeConfiguracao(db()));
    EXPECT_EQ(e.CasasPreco, 2);
    EXPECT_EQ(e.CasasQtd, 2);
    config(QStringLiteral("CasasPreco"), 4);
    EXPECT_EQ(TNEGLoja::getConfiguracaoVCasasPreco(), 4);
    // The getter sees the new 4 at once, but the login state holds its own copy and has to be
    // filled again to change from 2 to 4.
    e.copiaConfiguracao(LeConfiguracao(db()));
    EXPECT_EQ(e.CasasPreco, 4);
}

// The comparison is exact and case-sensitive: "S" is true, while "s", "N" and "X" are false.
// Anything other than the expected text counts as no.
TEST_F(Configuracoes, LetrasSoComLetraExata)
{
    for (const Letra& l : Letras) {
        const QString coluna = QString::fromLatin1(l.coluna);
        config(coluna, QString::fromLatin1(l.verdadeira));
        EXPECT_TRUE(l.getter()) << l.coluna;
        // The true value was written just before, so each of these must turn the setting off
        // again.
        for (const QString& outra : {QStringLiteral("s"), QStringLiteral("N"), QStringLiteral("X")}) {
            config(coluna, outra);
            EXPECT_FALSE(l.getter()) << l.coluna << " " << outra.toStdString();
        }
    }
    // The loop cannot cover this case, because "S" is the true value of the other columns.
    config(QStringLiteral("Campo_16"), QStringLiteral("S"));
    EXPECT_FALSE(TNEGLoja::getConfiguracaoTestarFinanceiroNaPrevenda()); // only "1" counts
}

// The row in force is the one with the lowest cdConfiguracao, not the first or last inserted. Code
// 7 is added after the seeded row and changes nothing; code 0 is added last and takes over, so the
// state goes from SP to MG.
TEST_F(Configuracoes, PrimeiraLinhaPeloCodigo)
{
    config(QStringLiteral("dsUf"), QStringLiteral("SP"));
    insere(QStringLiteral("Configuracao"), {{QStringLiteral("cdConfiguracao"), 7}, {QStringLiteral("dsUf"), QStringLiteral("RJ")}});
    EXPECT_EQ(TNEGLoja::getUF(), QStringLiteral("SP"));
    insere(QStringLiteral("Configuracao"), {{QStringLiteral("cdConfiguracao"), 0}, {QStringLiteral("dsUf"), QStringLiteral("MG")},
                                            {QStringLiteral("nmEmpresa"), QStringLiteral("Loja Zero")},
                                            {QStringLiteral("livraria"), 1}});
    EXPECT_EQ(TNEGLoja::getUF(), QStringLiteral("MG"));
    // Every reader of the settings sees that same row: the shared look-ups and the login copy.
    EXPECT_EQ(NomeEmpresa(), QStringLiteral("Loja Zero"));
    // Only the row with code 0 has livraria set to 1, so true here proves that this look-up chose
    // that row.
    EXPECT_TRUE(EhLivraria());
    TEstadoLogin copia;
    // carregaConfiguracao does its own reading from the database, so it needs the same row order
    // as the getters. The name arrives as stored, without the upper case of
    // getNomeEmpresaConfiguracao.
    copia.carregaConfiguracao(db());
    EXPECT_EQ(copia.dsUf, QStringLiteral("MG"));
    EXPECT_EQ(copia.nmEmpresa, QStringLiteral("Loja Zero"));
}

TEST_F(Configuracoes, ConversoesEFormas)
{
    // The accented letter matters: a conversion limited to ASCII would leave "ã" in lower case.
    config(QStringLiteral("campo_19"), QStringLiteral("filial ã"));
    EXPECT_EQ(TNEGLoja::getFlagEmpresaConfiguracao(), QStringLiteral("FILIAL Ã"));
    config(QStringLiteral("nmEmpresa"), QStringLiteral("Loja São João"));
    EXPECT_EQ(TNEGLoja::getNomeEmpresaConfiguracao(), QStringLiteral("LOJA SÃO JOÃO"));

    config(QStringLiteral("dsNumero"), QStringLiteral("10"));
    config(QStringLiteral("dsBairro"), QStringLiteral("Centro"));
    config(QStringLiteral("dsTelefone"), QStringLiteral("1933334444"));
    // The order is number, district, two parts not filled here, then telephone. The district keeps
    // its case as "Centro", whereas getConfiguracaoEndereco returns "CENTRO" from the same column.
    EXPECT_EQ(TNEGLoja::getComplementoEnderecoEmpresaConfiguracao(), QStringLiteral("10|Centro|||1933334444"));

    config(QStringLiteral("dsLogradouro"), QStringLiteral("Rua Direita"));
    config(QStringLiteral("dsComplemto"), QStringLiteral("sala 2"));
    config(QStringLiteral("dsCEP"), QStringLiteral("13010000"));
    config(QStringLiteral("dsCidade"), QStringLiteral("Campinas"));
    // Stored in lower case to show that the address converts it, while getUF returns the column as
    // it is.
    config(QStringLiteral("dsUf"), QStringLiteral("sp"));
    config(QStringLiteral("Codigo_Municipio"), 3509502);
    TDadosEndereco e = TNEGLoja::getConfiguracaoEndereco();
    EXPECT_EQ(e.nmLogradouro, QStringLiteral("RUA DIREITA"));
    EXPECT_EQ(e.dsComplemento, QStringLiteral("SALA 2"));
    EXPECT_EQ(e.dsCep, QStringLiteral("13010000"));
    EXPECT_EQ(e.dsBairro, QStringLiteral("CENTRO"));
    EXPECT_EQ(e.dsCidade, QStringLiteral("CAMPINAS"));
    EXPECT_EQ(e.dsUF, QStringLiteral("SP"));
    EXPECT_EQ(e.cdMunicipio, 3509502);
    // One column, Codigo_Municipio, fills both cdMunicipio and cdCidade, so the two must agree
    // here and in the null case below.
    EXPECT_EQ(e.cdCidade, 3509502);
    EXPECT_EQ(e.nrNumero, QStringLiteral("10"));
    // A null that still carries the integer type, unlike the untyped QVariant() used for the
    // decimals.
    config(QStringLiteral("Codigo_Municipio"), QVariant(QMetaType(QMetaType::Int)));
    e = TNEGLoja::getConfiguracaoEndereco();
    EXPECT_EQ(e.cdMunicipio, -1);
    EXPECT_EQ(e.cdCidade, -1);

    // The setting has three states. Null returns false and sets perguntar to true, so the caller
    // has to ask; 1 returns true and 0 returns false, both with perguntar set to false.
    bool perguntar = false;
    EXPECT_FALSE(TNEGLoja::getImprimirRequisicao40ColunasConfiguracao(perguntar));
    EXPECT_TRUE(perguntar);
    config(QStringLiteral("imprimirRequisicao40Colunas"), 1);
    EXPECT_TRUE(TNEGLoja::getImprimirRequisicao40ColunasConfiguracao(perguntar));
    // perguntar was still true from the call before, so the getter must clear it and not only set
    // it.
    EXPECT_FALSE(perguntar);
    config(QStringLiteral("imprimirRequisicao40Colunas"), 0);
    EXPECT_FALSE(TNEGLoja::getImprimirRequisicao40ColunasConfiguracao(perguntar));
    EXPECT_FALSE(perguntar);
}

TEST_F(Configuracoes, DescontoMaximoSoComoNumero)
{
    // The column is numeric and read as a number; a locale text (which only SQLite can hold) is
    // never interpreted.
    config(QStringLiteral("dsPorcDesconto"), 7.25);
    EXPECT_DOUBLE_EQ(TNEGLoja::getConfiguracaoDescontoMaximoPermitido(), 7.25);
    // PostgreSQL refuses text in a numeric column, so the remaining cases could not even be
    // written there.
    if (emPostgres())
        return;
    // Each text must give 0. Reading only the leading digits would turn "12,5" into 12 and
    // "1.234,5" into 1.234, a wrong discount limit that looks valid.
    for (const QString& texto : {QStringLiteral("12,5"), QStringLiteral("abc"), QStringLiteral(""), QStringLiteral("1.234,5")}) {
        config(QStringLiteral("dsPorcDesconto"), texto);
        EXPECT_DOUBLE_EQ(TNEGLoja::getConfiguracaoDescontoMaximoPermitido(), 0.0) << texto.toStdString();
    }
}

// This setting comes from the ini file, not from Configuracao, so config() has no part in it. With
// no entry the getter returns an empty text, and a value written later is seen on the next call.
TEST_F(Configuracoes, FlagEtiquetaDoQuillonIniDoPrograma)
{
    EXPECT_EQ(TNEGLoja::getConfiguracaoFlagEtiqueta(), QString());
    GravaIniQuillon(QStringLiteral("ETIQUETA"), QStringLiteral("Flag"), QStringLiteral("ARGOX"));
    EXPECT_EQ(TNEGLoja::getConfiguracaoFlagEtiqueta(), QStringLiteral("ARGOX"));
}
