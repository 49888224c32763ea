/*
 * Exercises the bank-slip engine end to end against the fixture's database. The usual path is to
 * take an account, pass it to ConfiguraComponenteACBrBoleto to get a component, build a slip, and
 * let GeraBoleto validate it, append a title to the component's ListadeBoletos and write the
 * formed number back into the slip's bank. Printing then works from that list, so slips have to be
 * generated before ImprimirBoleto or RelatorioBoletos is called. EmiteBoleto adds the stored side:
 * the account's counter, the slip row, the event and the caller's own step, kept or dropped
 * together. Other tests check the values derived per bank, such as layouts, keys, file names and
 * contract defaults, against worked numbers.
 */
#include "MotorBoletoTeste.h"
#include "PreviaRelatorio.h"
#include "domain/boleto/DAOBoleto.h"
#include "frame/shell/RegistroTelas.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Esquema.h"
#include "platform/db/Transacao.h"
#include "platform/report/Relatorio.h"
#include "slips/RegistroBoletos.h"
#include "slips/chaves/ChavesBoleto.h"
#include "slips/motor/ContaBanco.h"
#include "slips/motor/NEGBoleto.h"

#include <QDir>
#include <QFileInfo>

using namespace zv::boletos;

namespace {

class MotorBoleto : public MotorBoletoTeste {
protected:
    // Runs the call and returns the message of a zv::Erro, or an empty string when nothing was
    // thrown. An empty result therefore means the call was accepted. An exception of another type
    // is not caught here and fails the test.
    static QString erroDe(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const zv::Erro& e) {
            return e.mensagem();
        }
        return {};
    }
};

// Engine errors are a prefix, this line break and the detail. Tests that compare whole messages
// need the break exactly.
const QString Crlf = QStringLiteral("\r\n");

// Set-up refuses an account without bank or slip number and a bank the engine does not serve,
// each under the set-up prefix; the banks of the set-up's collection types are served.
TEST_F(MotorBoleto, ConfiguracaoRecusaContaIncompletaEBancoNaoAtendido)
{
    const QString prefixo = QStringLiteral("Erro ao configurar componente ACBr. ") + Crlf;
    EXPECT_EQ(erroDe([] { TNEGBoleto::ConfiguraComponenteACBrBoleto(TBanco(), std::nullopt, 0); }),
              prefixo + QStringLiteral("Selecione um banco!"));
    // A complete account with just the number cleared, so the bank check is passed and the number
    // check is the one that answers.
    TBanco semNumero = banco(341);
    semNumero.setnossoNumero(QString());
    EXPECT_EQ(erroDe([&] { TNEGBoleto::ConfiguraComponenteACBrBoleto(semNumero, std::nullopt, 0); }),
              prefixo + QStringLiteral("Nosso número inválido. Verifique no cadastro de banco."));
    // The account stays complete and its bank number alone changes, so the refusal can come from
    // nothing else. The match is by prefix, which leaves the end of the message open.
    for (const char* outro : {"745", "999"}) {
        TBanco b = banco(341);
        b.setnumeroBanco(QString::fromLatin1(outro));
        EXPECT_TRUE(erroDe([&] { TNEGBoleto::ConfiguraComponenteACBrBoleto(b, std::nullopt, 0); })
                        .startsWith(prefixo + QStringLiteral("O banco %1 não está disponível").arg(QString::fromLatin1(outro))))
            << outro;
    }
    // Same account with a served number: the empty string from erroDe is the proof that set-up
    // went through.
    for (const char* servido : {"748", "004", "008", "033", "053", "756"}) {
        TBanco b = banco(341);
        b.setnumeroBanco(QString::fromLatin1(servido));
        EXPECT_TRUE(erroDe([&] { TNEGBoleto::ConfiguraComponenteACBrBoleto(b, std::nullopt, 0); }).isEmpty()) << servido;
    }
}

// Layout, collection type and assignor by bank; 104 takes the 107/67 versions only as Caixa
// Econômica with assignor type "7"; a punctuated store CNPJ makes a natural-person assignor.
TEST_F(MotorBoleto, ConfiguracaoPorBanco)
{
    // One row per bank: the remittance layout and the collection type that set-up must choose from
    // the bank number.
    struct Caso {
        int banco;
        TLayoutRemessa layout;
        TTipoCobranca cobranca;
    } casos[] = {{341, TLayoutRemessa::c400, TTipoCobranca::cobItau},
                 {237, TLayoutRemessa::c400, TTipoCobranca::cobBradesco},
                 {1, TLayoutRemessa::c240, TTipoCobranca::cobBancoDoBrasil},
                 {47, TLayoutRemessa::c240, TTipoCobranca::cobBanese},
                 {104, TLayoutRemessa::c240, TTipoCobranca::cobCaixaEconomica},
                 {4, TLayoutRemessa::c400, TTipoCobranca::cobBancoDoNordeste},
                 {33, TLayoutRemessa::c240, TTipoCobranca::cobSantander},
                 {53, TLayoutRemessa::c240, TTipoCobranca::cobSantander},
                 {748, TLayoutRemessa::c240, TTipoCobranca::cobSicred},
                 {756, TLayoutRemessa::c240, TTipoCobranca::cobBancoob}};
    // These five accounts are added here so that banco() can find them in the loop below. The
    // other banks of the table are used without being added in this test.
    for (int novo : {4, 33, 53, 748, 756})
        conta(novo, QStringLiteral("BANCO %1").arg(novo), QStringLiteral("1234"), QStringLiteral("123456"), QStringLiteral("1"),
              QStringLiteral("12345"), {}, {});
    for (const Caso& caso : casos) {
        // The last argument picks the print layout: 1 gives lCarne for each bank in the table,
        // whatever its remittance layout.
        auto c = TNEGBoleto::ConfiguraComponenteACBrBoleto(banco(caso.banco), std::nullopt, 1);
        EXPECT_EQ(c->layoutRemessa, caso.layout) << caso.banco;
        EXPECT_EQ(c->tipoCobranca, caso.cobranca) << caso.banco;
        EXPECT_EQ(c->layoutImpressao, TLayoutImpressao::lCarne);
        EXPECT_EQ(c->cedente.cnpjCpf, QStringLiteral("12345678000190"));
        EXPECT_EQ(c->cedente.tipoInscricao, TTipoInscricao::Juridica);
        // The assignor's logradouro carries the whole address on one line, with number, district,
        // CEP and city, not the street alone.
        EXPECT_EQ(c->cedente.logradouro, QStringLiteral("RUA A, 10, CENTRO, CEP. 49000000, ARACAJU"));
    }
    TBanco caixa = banco(104);
    caixa.setdsTipoCedente(QStringLiteral("7"));
    // Print layout 9 is outside the range 0 to 3 that LayoutsDeImpressao walks through, and set-up
    // falls back to lPadrao instead of failing.
    auto c = TNEGBoleto::ConfiguraComponenteACBrBoleto(caixa, std::nullopt, 9);
    EXPECT_EQ(c->layoutVersaoArquivo, 107);
    EXPECT_EQ(c->layoutVersaoLote, 67);
    EXPECT_EQ(c->layoutImpressao, TLayoutImpressao::lPadrao);
    // The assignor type is still "7" here. Slip type "S" alone moves the account to Sicob, and the
    // file version goes back to 0, so 107/67 depends on both fields.
    caixa.settipoBoleto(QStringLiteral("S"));
    c = TNEGBoleto::ConfiguraComponenteACBrBoleto(caixa, std::nullopt, 0);
    EXPECT_EQ(c->tipoCobranca, TTipoCobranca::cobCaixaSicob);
    EXPECT_EQ(c->layoutVersaoArquivo, 0);

    // The store's CNPJ stored with its punctuation, or alphanumeric, is still a CNPJ: its 14
    // characters (it went to the bank file as a CPF when its 18 characters were counted).
    sql(QStringLiteral("UPDATE Configuracao SET dsCGC = '12.345.678/0001-90'"));
    // The component is built again after each UPDATE, because the assignor is filled in during
    // set-up and the earlier component keeps its old values.
    c = TNEGBoleto::ConfiguraComponenteACBrBoleto(banco(341), std::nullopt, 0);
    EXPECT_EQ(c->cedente.tipoInscricao, TTipoInscricao::Juridica);
    EXPECT_EQ(c->cedente.cnpjCpf, QStringLiteral("12345678000190"));
    // Letters count as characters of the CNPJ and come out in upper case: "12.abc.345/01de-35"
    // loses its four marks and becomes the 14 characters "12ABC34501DE35".
    sql(QStringLiteral("UPDATE Configuracao SET dsCGC = '12.abc.345/01de-35'"));
    c = TNEGBoleto::ConfiguraComponenteACBrBoleto(banco(341), std::nullopt, 0);
    EXPECT_EQ(c->cedente.tipoInscricao, TTipoInscricao::Juridica);
    EXPECT_EQ(c->cedente.cnpjCpf, QStringLiteral("12ABC34501DE35"));
    // A CPF is a natural person's.
    sql(QStringLiteral("UPDATE Configuracao SET dsCGC = '123.456.789-09'"));
    // Without its marks "123.456.789-09" has 11 characters, not 14, which is what makes the
    // assignor Fisica.
    c = TNEGBoleto::ConfiguraComponenteACBrBoleto(banco(341), std::nullopt, 0);
    EXPECT_EQ(c->cedente.tipoInscricao, TTipoInscricao::Fisica);
}

// The 48 remittance occurrence kinds keep their order: the code is the position.
TEST_F(MotorBoleto, OcorrenciasDeRemessaNaOrdemFixa)
{
    const QList<TOcorrenciaRemessa> lista = TNEGBoleto::GetOcorrenciasRemessa();
    // An ASSERT, because the fixed positions read below, up to 47, would be out of range in a
    // shorter list.
    ASSERT_EQ(lista.size(), 48);
    for (int i = 0; i < lista.size(); ++i)
        EXPECT_EQ(lista[i].codigo, i);
    EXPECT_EQ(lista[0].descricao, QStringLiteral("Remessa Registrar"));
    // The constant is used directly as an index, so it holds only while position and code agree.
    // Inserting a kind in the middle would shift the codes after it.
    EXPECT_EQ(lista[OcorrenciaRemessaProtestar].descricao, QStringLiteral("Remessa Protestar"));
    EXPECT_EQ(lista[46].descricao, QStringLiteral("Remessa Alterar Devolucao Protesto"));
    EXPECT_EQ(lista[47].descricao, QStringLiteral("Remessa Negativacao Serasa"));
}

// The type depends on the bank number alone, except at Caixa, where the slip type decides too.
// Three numbers, 008, 033 and 053, share Santander's type. An unknown number such as 999 gives
// cobNenhum and raises nothing here; it is set-up that refuses that bank.
TEST_F(MotorBoleto, TipoDeCobrancaPorBanco)
{
    const std::pair<const char*, TTipoCobranca> casos[] = {
        {"001", TTipoCobranca::cobBancoDoBrasil}, {"004", TTipoCobranca::cobBancoDoNordeste},
        {"008", TTipoCobranca::cobSantander},     {"033", TTipoCobranca::cobSantander},
        {"053", TTipoCobranca::cobSantander},     {"047", TTipoCobranca::cobBanese},
        {"237", TTipoCobranca::cobBradesco},      {"341", TTipoCobranca::cobItau},
        {"748", TTipoCobranca::cobSicred},        {"756", TTipoCobranca::cobBancoob},
        {"999", TTipoCobranca::cobNenhum}};
    for (const auto& [numero, tipo] : casos) {
        TBanco b;
        b.setnumeroBanco(QString::fromLatin1(numero));
        EXPECT_EQ(TNEGBoleto::GetTipoCobranca(b), tipo) << numero;
    }
    // Caixa by slip type, read trimmed and upper-cased as the slip keys read it.
    const std::pair<const char*, TTipoCobranca> caixa[] = {{"S", TTipoCobranca::cobCaixaSicob},
                                                          {" s", TTipoCobranca::cobCaixaSicob},
                                                          {"G", TTipoCobranca::cobCaixaEconomica},
                                                          {"", TTipoCobranca::cobCaixaEconomica}};
    for (const auto& [tipoBoleto, tipo] : caixa) {
        TBanco b;
        b.setnumeroBanco(QStringLiteral("104"));
        b.settipoBoleto(QString::fromLatin1(tipoBoleto));
        EXPECT_EQ(TNEGBoleto::GetTipoCobranca(b), tipo) << '"' << tipoBoleto << '"';
    }
}

// The title's dates and amounts follow the slip: discount date, protest and write-off dates, the
// instructions with the documents, Itaú's protest instruction, the keys of the formed number.
TEST_F(MotorBoleto, TituloDoBoleto)
{
    const TBanco conta = banco(341);
    auto c = TNEGBoleto::ConfiguraComponenteACBrBoleto(conta, std::nullopt, 0);
    // The due date works out to 10/04/2026, one month after 10/03. The slip has no discount and no
    // protest, so the checks that follow show the values used when those are absent.
    TBoleto semDesconto = boleto(conta, "100", QStringLiteral("1001-1"), QDate(2026, 3, 10).addYears(0).addMonths(1));
    semDesconto.setdocsSelecionados(QStringLiteral("1001-1, 1001-2"));
    // GeraBoleto returns a reference to the title and also grows the component's list, so the
    // checks on t are finished before the next slip is generated.
    const TTituloBoleto& t = TNEGBoleto::GeraBoleto(*c, semDesconto, 0);
    // 01/01/1999 is the engine's "no date" for a discount, and further down for a write-off. A
    // missing protest date is instead an invalid QDate, so the two cannot be tested the same way.
    EXPECT_EQ(t.DataDesconto, QDate(1999, 1, 1));
    EXPECT_EQ(t.TipoDesconto, TTipoDesconto::tdNaoConcederDesconto);
    EXPECT_FALSE(t.DataProtesto.isValid());
    EXPECT_EQ(t.DataBaixa, QDate(2026, 5, 10)); // 30 days after 10/04
    // The account's own instruction comes first and the list of documents follows on a new line.
    EXPECT_EQ(t.Mensagem, QStringLiteral("NÃO RECEBER APÓS 30 DIAS\nReferente ao(s) documento(s): 1001-1, 1001-2"));
    EXPECT_EQ(t.NossoNumero, QStringLiteral("00000000"));
    // The formed number is also written into the slip's copy of the bank, which is why GeraBoleto
    // takes a slip it can change. The account held in the test is const and stays as it was.
    EXPECT_EQ(semDesconto.banco().nossoNumero(), QStringLiteral("00000000"));
    EXPECT_EQ(t.CodigoBarras.size(), 44);
    // The line opens with bank 341 and currency 9; the next three digits, 1 and 09, are Itaú's
    // portfolio 109.
    EXPECT_TRUE(t.LinhaDigitavel.startsWith(QStringLiteral("34191.09")));
    EXPECT_EQ(t.ValorMoraJuros, zv::Currency::deTexto(QStringLiteral("0,33")));
    EXPECT_TRUE(t.Instrucao1.isEmpty());

    // The opposite case: protest after 5 days and a discount of 5. Due on 20/03, it gives a
    // protest date of 25/03.
    TBoleto protestado = boleto(conta, "100", QStringLiteral("1001-1"), QDate(2026, 3, 20));
    protestado.setprotestar(true);
    protestado.setqtdDiasProtesto(5);
    protestado.setValorDesconto(zv::Currency::deTexto(QStringLiteral("5")));
    const TTituloBoleto& p = TNEGBoleto::GeraBoleto(*c, protestado, 9);
    EXPECT_EQ(p.DataProtesto, QDate(2026, 3, 25));
    // With protest on there is no write-off date, so the field falls back to the "no date" value.
    // A title carries one or the other.
    EXPECT_EQ(p.DataBaixa, QDate(1999, 1, 1));
    EXPECT_EQ(p.DataDesconto, QDate(2026, 3, 20));
    EXPECT_EQ(p.TipoDesconto, TTipoDesconto::tdValorFixoAteDataInformada);
    EXPECT_EQ(p.Instrucao1, QStringLiteral("34"));
    // The last argument of GeraBoleto goes onto the title as its remittance occurrence.
    EXPECT_EQ(p.OcorrenciaRemessa, 9);
    // Both slips went through the same component, which keeps adding titles and does not replace
    // the earlier one.
    EXPECT_EQ(c->ListadeBoletos.size(), 2);
}

// A slip of twenty instalments names the twenty documents in its instructions, and its reprint from
// the stored slip ("Re-Imprimir..." of the query page) names the same twenty.
TEST_F(MotorBoleto, ReimpressaoNomeiaTodosOsDocumentos)
{
    QStringList documentos;
    for (int i = 1; i <= 20; ++i)
        documentos << QStringLiteral("123456-%1/20").arg(i);
    const QString docs = documentos.join(QStringLiteral(", "));
    // Guards the test data: nine names of 11 characters, eleven of 12 and nineteen separators of 2
    // make 99 + 132 + 38 = 269. A shorter list would pass even if the text were cut at 250.
    ASSERT_GT(docs.size(), 250);
    // The payer as the registry holds it: a person with a CPF and an address.
    sql(QStringLiteral("UPDATE Pessoa SET Existir = 'F' WHERE cdPessoa = 10"));
    sql(QStringLiteral("INSERT INTO Cliente (cdPessoa) VALUES (10)"));
    sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsIdentidade) VALUES (10, '12345678909', '123')"));
    // The slip read back takes its payer from these rows. GeraBoleto refuses a payer without CPF,
    // address, number, district, city, state or CEP, so an incomplete row would stop the reprint
    // with a validation error.
    sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsBairro, dsCidade, dsUf, dsCep) "
                       "VALUES (10, 10, 'RUA DAS FLORES', '15', 'CENTRO', 'ARACAJU', 'SE', '49000000')"));
    TBanco conta = banco(341);
    // SalvaBoleto is called directly, without EmiteBoleto, so the test supplies the number itself.
    conta.setnossoNumero(QStringLiteral("00000007"));
    TBoleto emitido = boleto(conta, "100", QStringLiteral("123456-1/20"), QDate(2026, 4, 10));
    emitido.setdocsSelecionados(docs);
    TDAOBoleto::SalvaBoleto(db(), emitido);

    // The slip falls due on 10/04, outside this March period, yet it has to be found: the period
    // is not compared with the due date in this call.
    const QList<TBoleto> lidos = TDAOBoleto::GetBoletos(db(), conta, true, QDate(2026, 3, 1), QDate(2026, 3, 31),
                                                        TVinculoFinanceiro::tfTodos, QString(), QString(),
                                                        TStatusQuitacao::tsTodos, false, 0);
    ASSERT_EQ(lidos.size(), 1);
    // A copy that can be changed, since GeraBoleto writes the number back into the slip it
    // receives.
    TBoleto reimpresso = lidos.first();
    // Set-up uses the bank and payer that came back from the database, not the objects of the
    // issue, so the reprint rests on stored data alone.
    auto c = TNEGBoleto::ConfiguraComponenteACBrBoleto(reimpresso.banco(), reimpresso.cliente(), 0);
    const TTituloBoleto& t = TNEGBoleto::GeraBoleto(*c, reimpresso, 0);
    // Compared by its ending, because the account's own instruction stands before the document
    // list.
    EXPECT_TRUE(t.Mensagem.endsWith(QStringLiteral("Referente ao(s) documento(s): ") + docs)) << t.Mensagem.toStdString();
}

// A database made when the list of documents had 200 characters: after the upgrade step a slip of
// twenty documents is stored and read back whole (both engines refused it before).
TEST_F(MotorBoleto, BancoAntigoGuardaAListaInteiraDepoisDaAtualizacao)
{
    // Registers the screens only if MiBoleto is not there yet, so that a registration made earlier
    // in the same run is not repeated.
    if (!TemTela(QStringLiteral("MiBoleto")))
        zv::boletos::registraTelas();
    // The column as older databases have it (SQLite holds the width as the column's check).
    if (zv::db::ehSQLite(db())) {
        // SQLite cannot change a column's type in place and does not enforce the width of a
        // VARCHAR, so the column is dropped and added again with a CHECK. This discards whatever
        // the column held.
        sql(QStringLiteral("ALTER TABLE Boleto DROP COLUMN docsSelecionados"));
        sql(QStringLiteral("ALTER TABLE Boleto ADD COLUMN docsSelecionados VARCHAR(200) CHECK (length(docsSelecionados) <= 200)"));
    } else {
        sql(QStringLiteral("ALTER TABLE Boleto ALTER COLUMN docsSelecionados TYPE VARCHAR(200)"));
    }
    int passos = 0;
    // The step is found by a part of its id and its body is run directly. Exactly one must match:
    // a renamed id would otherwise leave the old column in place, and a second match would run two
    // steps.
    for (const zv::db::PassoAtualizacao& passo : zv::db::passosRegistrados())
        if (passo.id.contains(QStringLiteral("Boleto: lista de documentos"))) {
            passo.corpo(db());
            ++passos;
        }
    EXPECT_EQ(passos, 1);
    QStringList documentos;
    // The same 269-character list as in the reprint test, well over the old limit of 200, so
    // storing it proves that the column was widened.
    for (int i = 1; i <= 20; ++i)
        documentos << QStringLiteral("123456-%1/20").arg(i);
    TBanco conta = banco(341);
    conta.setnossoNumero(QStringLiteral("00000008"));
    TBoleto emitido = boleto(conta, "100", QStringLiteral("123456-1/20"), QDate(2026, 4, 10));
    emitido.setdocsSelecionados(documentos.join(QStringLiteral(", ")));
    TDAOBoleto::SalvaBoleto(db(), emitido);
    EXPECT_EQ(um(QStringLiteral("SELECT docsSelecionados FROM Boleto")).toString(), documentos.join(QStringLiteral(", ")));
}

// Validation, in order, under the title prefix; a refused slip adds no title.
TEST_F(MotorBoleto, ValidacaoDoBoleto)
{
    const TBanco conta = banco(237);
    const QString prefixo = QStringLiteral("Erro ao gerar boleto. ") + Crlf;
    // One way of spoiling a valid slip and the message it must produce. Each case breaks one
    // thing, so the message shows which check answered.
    struct Caso {
        std::function<void(TBoleto&)> muda;
        const char* mensagem;
    };
    // Changes the address inside the slip. Payer and address are optional values, so they are
    // copied out, changed and set back from the inside outwards; changing the copies alone would
    // leave the slip untouched. The slip must already have both.
    auto endereco = [](TBoleto& b, const std::function<void(TEndereco&)>& f) {
        TCliente c = *b.cliente();
        TEndereco e = *c.endereco();
        f(e);
        c.setendereco(e);
        b.setcliente(c);
    };
    // The limits are tested against a slip of 100: a rebate or discount of 101 is one above it. A
    // due date equal to the document date is refused as well, a document number of one space
    // counts as empty, and so does a CEP holding just "-".
    const Caso casos[] = {
        {[](TBoleto& b) { b.setDataVencimento(b.DataDocumento()); },
         "A data do vencimento não pode ser menor ou igual que a data do documento!"},
        {[](TBoleto& b) { b.setNumeroDocumento(QStringLiteral(" ")); }, "Número do documento inválido!"},
        {[](TBoleto& b) { b.setValorDocumento({}); }, "Valor do boleto inválido!"},
        {[](TBoleto& b) { b.setValorAbatimento(zv::Currency::deTexto(QStringLiteral("101"))); },
         "Valor do abatimento não pode ser maior que o valor do boleto!"},
        {[](TBoleto& b) { b.setValorDesconto(zv::Currency::deTexto(QStringLiteral("101"))); },
         "Valor do desconto não pode ser maior que o valor do boleto!"},
        {[](TBoleto& b) {
             TCliente c = *b.cliente();
             c.setCPF_CNPJ(QString());
             b.setcliente(c);
         },
         "Campo CNPJ / CPF do cliente não pode ser vazio!"},
        {[](TBoleto& b) {
             TCliente c = *b.cliente();
             c.setendereco(std::nullopt);
             b.setcliente(c);
         },
         "Campo endereço do cliente não pode ser vazio!"},
        {[&](TBoleto& b) { endereco(b, [](TEndereco& e) { e.setnrNumero({}); }); },
         "Campo nº do endereço do cliente não pode ser vazio!"},
        {[&](TBoleto& b) { endereco(b, [](TEndereco& e) { e.setdsBairro({}); }); },
         "Campo bairro do endereço do cliente não pode ser vazio!"},
        {[&](TBoleto& b) { endereco(b, [](TEndereco& e) { e.setdsCidade({}); }); },
         "Campo cidade do endereço do cliente não pode ser vazio!"},
        {[&](TBoleto& b) { endereco(b, [](TEndereco& e) { e.setdsUF({}); }); },
         "Campo estado do endereço do cliente não pode ser vazio!"},
        {[&](TBoleto& b) { endereco(b, [](TEndereco& e) { e.setdsCep(QStringLiteral("-")); }); },
         "Campo cep do endereço do cliente não pode ser vazio!"}};
    // One component serves all the cases, so the check after the loop covers each refusal. A title
    // left behind by any of them would show in its list.
    auto c = TNEGBoleto::ConfiguraComponenteACBrBoleto(conta, std::nullopt, 0);
    for (const Caso& caso : casos) {
        // A fresh slip for each case, so that one fault does not carry over into the next.
        TBoleto b = boleto(conta, "100", QStringLiteral("1001-1"), QDate(2026, 4, 10));
        caso.muda(b);
        EXPECT_EQ(erroDe([&] { TNEGBoleto::GeraBoleto(*c, b, 0); }), prefixo + QString::fromUtf8(caso.mensagem));
    }
    EXPECT_TRUE(c->ListadeBoletos.isEmpty());
}

// An issue that fails after its number was taken keeps nothing: no slip row, no event, the
// counter as it was, the title out of the list.
TEST_F(MotorBoleto, EmissaoQueFalhaNaoGuardaNada)
{
    const TBanco conta = banco(341);
    auto c = TNEGBoleto::ConfiguraComponenteACBrBoleto(conta, std::nullopt, 0);
    TBoleto b = boleto(conta, "100", QStringLiteral("1001-1"), QDate(2026, 4, 10));
    // The callback receives the slip's number, so an error thrown there comes after the number was
    // formed. The error must also reach the caller and not be swallowed by the undo.
    EXPECT_THROW(TNEGBoleto::EmiteBoleto(db(), *c, b, 0, 7,
                                         [](const QString&) { throw zv::Erro(QStringLiteral("parcela recusada")); }),
                 zv::Erro);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Boleto")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(), 0);
    EXPECT_EQ(TNEGBanco::GetNossoNumero(db(), QStringLiteral("341"), QStringLiteral("123457")), QStringLiteral("0"));
    EXPECT_TRUE(c->ListadeBoletos.isEmpty());
    // The slip in memory is put back too. If it kept the formed number, the second attempt below
    // would start from the wrong value.
    EXPECT_EQ(b.banco().nossoNumero(), conta.nossoNumero());

    // The instalment marks run inside the transaction with the slip's number.
    QString marcado;
    // The same slip and component are issued again, which works only if the failed attempt left
    // neither of them half changed.
    TNEGBoleto::EmiteBoleto(db(), *c, b, 0, 7, [&](const QString& numero) {
        EXPECT_TRUE(zv::db::Transacao::aberta(db()));
        marcado = numero;
    });
    // The counter stood at 0, so the first issue that succeeds takes 00000001. A number lost to
    // the failed attempt would make this 00000002.
    EXPECT_EQ(marcado, QStringLiteral("00000001"));
    EXPECT_GT(b.cdBoleto(), 0);
}

// Deleting a slip logs "Exclusão de boleto bancario. " with its number, option 3 of the store.
TEST_F(MotorBoleto, ExclusaoComEvento)
{
    const TBanco conta = banco(341);
    auto c = TNEGBoleto::ConfiguraComponenteACBrBoleto(conta, std::nullopt, 0);
    TBoleto b = boleto(conta, "100", QStringLiteral("1001-1"), QDate(2026, 4, 10));
    TNEGBoleto::EmiteBoleto(db(), *c, b, 0, 7);
    // Takes the slip as EmiteBoleto left it, with the number that the event text must repeat.
    TNEGBoleto::DeletaBoleto(db(), b, 7);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Boleto")).toInt(), 0);
    // The filter picks the deletion's event apart from any other logged on the way, and it stops
    // before the "ã" so the match does not depend on the accented letter.
    EXPECT_EQ(um(QStringLiteral("SELECT dsEvento FROM LogEventos WHERE dsEvento LIKE 'Exclus%'")).toString(),
              QStringLiteral("Exclusão de boleto bancario. 00000001"));
}

// File names of every bank's remittance.
TEST_F(MotorBoleto, NomeDoArquivoDeRemessaPorBanco)
{
    // For 748 the name is the registration code, one character for the month and two digits for
    // the day: 5 November gives 12345, N and 05, and 9 March gives 12345, 3 and 09. October to
    // December use O, N and D, so the month stays one character wide. Sequence 3 does not appear
    // there. Bank 047 pads the sequence to five digits, 17 becoming 00017, while the others shown
    // use it unpadded.
    struct Caso {
        const char* banco;
        QDate dia;
        int sequencia;
        const char* nome;
    } casos[] = {{"748", QDate(2026, 11, 5), 3, "12345N05.CRM"},
                 {"748", QDate(2026, 10, 15), 3, "12345O15.CRM"},
                 {"748", QDate(2026, 12, 1), 3, "12345D01.CRM"},
                 {"748", QDate(2026, 3, 9), 3, "12345309.CRM"},
                 {"004", QDate(2026, 3, 9), 17, "17.Txt"},
                 {"047", QDate(2026, 3, 9), 17, "COB.240.ABC1234.20260309.00017.12345.rem"},
                 {"341", QDate(2026, 3, 9), 17, "17.rem"},
                 {"001", QDate(2026, 3, 9), 2, "2.rem"}};
    for (const Caso& caso : casos) {
        TBanco b;
        b.setnumeroBanco(QString::fromLatin1(caso.banco));
        b.setcadastroBanco(QStringLiteral("12345"));
        b.setedi7(QStringLiteral("ABC1234"));
        EXPECT_EQ(TNEGBoleto::NomeArquivoRemessa(b, caso.dia, caso.sequencia), QString::fromLatin1(caso.nome)) << caso.nome;
    }
}

// A PDF name taken from the payer's name never leaves its folder.
TEST_F(MotorBoleto, NomeDoPdfSemCaracteresDePasta)
{
    // Letters, accented ones included, and spaces are kept; the other characters here become one
    // underscore each. "../../" turns into six underscores, so neither a separator nor ".." is
    // left. The number and ".pdf" are added afterwards, which is why that dot survives.
    const std::pair<const char*, const char*> casos[] = {
        {"MARIA DA SILVA", "MARIA DA SILVA 00000001.pdf"},
        {"../../etc/passwd", "______etc_passwd 00000001.pdf"},
        {"JOÃO & FILHOS LTDA.", "JOÃO _ FILHOS LTDA_ 00000001.pdf"},
        {"A\\B:C*D?E", "A_B_C_D_E 00000001.pdf"}};
    for (const auto& [nome, esperado] : casos)
        EXPECT_EQ(TNEGBoleto::NomeArquivoPdf(QString::fromUtf8(nome), QStringLiteral("00000001")), QString::fromUtf8(esperado));
}

// The print previews and writes the PDF in "../Boletos/PDF/MM-YYYY" of the first due date; an
// empty list fails with the print prefix.
TEST_F(MotorBoleto, ImpressaoGravaPdfNaPastaDoMes)
{
    const TBanco conta = banco(341);
    auto c = TNEGBoleto::ConfiguraComponenteACBrBoleto(conta, std::nullopt, 0);
    // Called before any slip is generated, while the list is still empty.
    EXPECT_EQ(erroDe([&] { TNEGBoleto::ImprimirBoleto(*c, true, QStringLiteral("x.pdf")); }),
              QStringLiteral("Erro ao imprimir boleto. ") + Crlf + QStringLiteral("Nenhum boleto para imprimir."));
    TBoleto b = boleto(conta, "100", QStringLiteral("1001-1"), QDate(2023, 5, 10));
    // The due date must be later than the document date, so the document date is moved back to
    // 01/05/2023 along with it. A due date in a past month also shows that the folder does not
    // follow today's date.
    b.setDataDocumento(QDateTime(QDate(2023, 5, 1), QTime(0, 0)));
    TNEGBoleto::GeraBoleto(*c, b, 0);
    const TResultadoImpressao r =
        TNEGBoleto::ImprimirBoleto(*c, true, TNEGBoleto::NomeArquivoPdf(QStringLiteral("MARIA/SILVA"), QStringLiteral("00000000")));
    EXPECT_TRUE(r.impresso);
    // Exactly one preview: the refused print of the empty list above did not open one.
    EXPECT_EQ(visualizacoes, 1);
    // The ".." is resolved by cleanPath, so Boletos lies beside the fixture's folder and not
    // inside it. The slash in the payer's name has become an underscore and does not create
    // another folder.
    EXPECT_EQ(r.arquivoPdf, QDir::cleanPath(pasta() + QStringLiteral("/../Boletos/PDF/05-2023/MARIA_SILVA 00000000.pdf")));
    EXPECT_GT(QFileInfo(r.arquivoPdf).size(), 1000);
    // The size and the opening bytes together show that a real PDF was written, not an empty or
    // cut-off file.
    EXPECT_TRUE(le(r.arquivoPdf).startsWith("%PDF"));
}

// Every layout lays the slips out with the typeable line and the bars of each title.
TEST_F(MotorBoleto, LayoutsDeImpressao)
{
    const TBanco conta = banco(237);
    for (int layout = 0; layout < 4; ++layout) {
        auto c = TNEGBoleto::ConfiguraComponenteACBrBoleto(conta, std::nullopt, layout);
        // Inside this loop the name um is a slip and hides the fixture's um() query helper.
        TBoleto um = boleto(conta, "100", QStringLiteral("1001-1"), QDate(2026, 4, 10));
        TBoleto dois = boleto(conta, "50", QStringLiteral("1001-2"), QDate(2026, 5, 10));
        TNEGBoleto::GeraBoleto(*c, um, 0);
        // The second slip gets its own copy of the bank with counter value 1. GeraBoleto does not
        // advance the account's counter, so without this both titles would carry the same number.
        dois.setbanco([&] {
            TBanco b = conta;
            b.setnossoNumero(QStringLiteral("1"));
            return b;
        }());
        TNEGBoleto::GeraBoleto(*c, dois, 0);
        auto rel = TNEGBoleto::RelatorioBoletos(*c);
        auto modelo = rel->monta();
        ASSERT_TRUE(modelo);
        QStringList textos;
        int barras = 0;
        for (const auto& pagina : modelo->paginas)
            for (const auto& item : pagina.itens) {
                textos << item.texto;
                if (item.tipo == zv::rel::ItemPagina::Tipo::Barras)
                    ++barras;
            }
        EXPECT_TRUE(textos.contains(c->ListadeBoletos[0].LinhaDigitavel)) << layout;
        EXPECT_TRUE(textos.contains(c->ListadeBoletos[1].LinhaDigitavel)) << layout;
        EXPECT_EQ(barras, 2) << layout;
        // Layout 1, the booklet, fits both slips on one page; the other layouts start a page for
        // each slip.
        EXPECT_EQ(modelo->paginas.size(), layout == 1 ? 1u : 2u) << layout;
        zv::teste::fotoPagina(*modelo, 0, QStringLiteral("boleto_motor_layout_%1.png").arg(layout));
    }
}

// The banks' worked examples through the engine: the account as the bank screen stores it, the
// counter value, the due date and the value give the number as the bank forms it, its digit, the
// barcode and the line (Sicredi's year comes from the slip's processing date), and the print
// shows the number and the agency/code in the bank's own form.
TEST_F(MotorBoleto, ExemplosDosBancosPeloMotor)
{
    // The first columns are the account as stored, the counter, the due date and the value. The
    // rest are the expected results, from the formed number to the texts on the printed page.
    struct Caso {
        int banco;
        const char* agencia;
        const char* conta;
        const char* carteira;
        const char* codigo;
        const char* modalidade;
        const char* contador;
        QDate vencimento;
        const char* valor;
        const char* nossoNumero;
        const char* digito;
        const char* codigoBarras;
        const char* linha;
        const char* nossoNumeroImpresso;
        const char* agenciaCodigo;
    };
    // Bank 4 traced: 004, currency 9, check digit 1, due factor 4397 (days from 07/10/1997 to
    // 21/10/2009) and value 0000100000. The free field follows: agency 0016, account 0001193 and
    // digit 2, number 0000053 and digit 1, portfolio 21 and 000. The 21 is the default, since the
    // account's portfolio is empty. For Sicredi, counter 8879 becomes 16, 2 and 08879, with 16 as
    // the year, and the stored agency 071065 splits into 0710 and 65.
    const Caso casos[] = {
        {4, "0016", "00011932", "", "", "", "53", {2009, 10, 21}, "1000,00", "0000053", "1",
         "00491439700001000000016000119320000053121000", "00490.01605 00119.320000 00531.210003 1 43970000100000",
         "0000053-1", "0016/0001193-2"},
        {33, "1234", "13000012", "101", "0282033", "", "566612457800", QDate(1997, 10, 7).addDays(2046), "273,71",
         "566612457800", "2", "03398204600000273719028203356661245780020101",
         "03399.02827 03356.661243 57800.201014 8 20460000027371", "566612457800-2", "1234 / 0282033"},
        {748, "071065", "12345", "", "00129", "", "8879", {2016, 8, 22}, "195,57", "16208879", "3",
         "74891689400000195571116208879307106500129101", "74891.11620 08879.307109 65001.291015 1 68940000019557",
         "16/208879-3", "0710.65.00129"},
        {756, "4327", "36668", "1", "0229385", "01", "2", {2016, 2, 18}, "50,00", "0000002", "4",
         "75692670800000050001432701022938500000024001", "75691.43279 01022.938508 00000.240010 2 67080000005000",
         "0000002-4", "4327 / 0229385"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.banco);
        sql(QStringLiteral("INSERT INTO Banco (cdBanco, nmBanco, cdAgencia, ContaCorrente, Carteira, cdCodigoBanco, dsModalidade, "
                           "cdMoeda, NossoNumero, Especie, Aceite) VALUES (:b, 'BANCO', :ag, :cc, :cart, :cod, :mod, '9', 0, 'DM', 'N')"),
            {{"b", caso.banco}, {"ag", QString::fromLatin1(caso.agencia)}, {"cc", QString::fromLatin1(caso.conta)},
             {"cart", QString::fromLatin1(caso.carteira)}, {"cod", QString::fromLatin1(caso.codigo)},
             {"mod", QString::fromLatin1(caso.modalidade)}});
        // The table stores the bank as an integer, but the lookup takes three-digit text, so 4 has
        // to be passed as "004".
        TBanco conta = TNEGBanco::getBanco(db(), QStringLiteral("%1").arg(caso.banco, 3, 10, QLatin1Char('0')),
                                           QString::fromLatin1(caso.conta));
        // The row was inserted with counter 0; the example's counter value is set on the object in
        // memory.
        conta.setnossoNumero(QString::fromLatin1(caso.contador));
        auto c = TNEGBoleto::ConfiguraComponenteACBrBoleto(conta, std::nullopt, 0);
        const QDateTime venc(caso.vencimento, QTime(0, 0));
        // Ten days before the due date: early enough to pass the validation, and still within 2016
        // for Sicredi, whose number starts with 16.
        const QDateTime doc = venc.addDays(-10);
        TBoleto b(conta, pagador(), venc, doc, doc, venc.addDays(1), venc, venc, venc, QStringLiteral("1001-1"),
                  zv::Currency::deTexto(QString::fromLatin1(caso.valor)), {}, {}, {}, {}, {}, QStringLiteral("1001"), false,
                  false, 0, QStringLiteral("1001-1"), false);
        const TTituloBoleto& t = TNEGBoleto::GeraBoleto(*c, b, 0);
        EXPECT_EQ(t.NossoNumero, QLatin1String(caso.nossoNumero));
        EXPECT_EQ(b.banco().nossoNumero(), QLatin1String(caso.nossoNumero));
        EXPECT_EQ(t.DigitoNossoNumero, QLatin1String(caso.digito));
        // Here the number and its digit are joined without a mark; the hyphen or slash appears
        // only in the printed form checked further down.
        EXPECT_EQ(nossoNumeroComDigito(t), QLatin1String(caso.nossoNumero) + QLatin1String(caso.digito));
        EXPECT_EQ(t.CodigoBarras, QLatin1String(caso.codigoBarras));
        EXPECT_EQ(t.LinhaDigitavel, QLatin1String(caso.linha));

        auto modelo = TNEGBoleto::RelatorioBoletos(*c)->monta();
        ASSERT_TRUE(modelo);
        QStringList textos;
        // A single slip was generated, so its texts are looked for on the first page.
        for (const auto& item : modelo->paginas.at(0).itens)
            textos << item.texto;
        EXPECT_TRUE(textos.contains(QLatin1String(caso.nossoNumeroImpresso))) << textos.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(textos.contains(QLatin1String(caso.agenciaCodigo))) << textos.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(textos.contains(CodigoBancoComDigito(conta.numeroBanco())));
        if (caso.banco == 748)
            zv::teste::fotoPagina(*modelo, 0, QStringLiteral("boleto_motor_sicredi.png"));
    }
}

// The contract choices the account leaves empty take the bank's default; what the account sets
// reaches the slip and the remittance as set.
TEST_F(MotorBoleto, EscolhasDoContratoComOPadraoDoBanco)
{
    // Portfolio, acceptance, modality, collection type, agency digit and remittance account are
    // left out of the INSERT, so the checks that follow see what the engine chooses without them.
    sql(QStringLiteral("INSERT INTO Banco (cdBanco, nmBanco, cdAgencia, ContaCorrente, cdCodigoBanco, NossoNumero) VALUES "
                       "(4, 'BNB', '0016', '00011932', '', 0), (33, 'SANTANDER', '3456', '130000123', '0282033', 0), "
                       "(748, 'SICREDI', '071065', '000000006238', '00623', 0), (756, 'SICOOB', '4327', '36668', '0229385', 0)"));
    // Hides the fixture's le(), which reads a file. This one reads an account from the database,
    // so it must be called again after an UPDATE for the change to be seen.
    const auto le = [this](const char* numero, const char* conta) {
        return TNEGBanco::getBanco(db(), QLatin1String(numero), QLatin1String(conta));
    };
    TBanco bnb = le("004", "00011932");
    TBanco santander = le("033", "130000123");
    TBanco sicredi = le("748", "000000006238");
    TBanco sicoob = le("756", "36668");
    // With no portfolio set, the engine uses 21 on the slip and 4 in the remittance; once 41 is
    // stored further down, the remittance code becomes 5. The remittance code therefore follows
    // the portfolio and is not stored itself.
    EXPECT_EQ(carteiraConta(bnb), QStringLiteral("21"));
    EXPECT_EQ(carteiraRemessaNordeste(bnb), QStringLiteral("4"));
    // Bank 004 writes acceptance as A or B, where Santander gets N for the same "no".
    EXPECT_EQ(letraAceite(bnb, TAceite::atNao), QStringLiteral("B"));
    EXPECT_EQ(letraAceite(bnb, TAceite::atSim), QStringLiteral("A"));
    EXPECT_EQ(letraAceite(santander, TAceite::atNao), QStringLiteral("N"));
    EXPECT_EQ(carteiraConta(santander), QStringLiteral("101"));
    EXPECT_EQ(tipoCobrancaSantander(santander), QStringLiteral("5"));
    EXPECT_EQ(digitoAgenciaRemessa(santander), QStringLiteral("0"));
    EXPECT_EQ(cooperativaSicredi(sicredi), QStringLiteral("0710"));
    EXPECT_EQ(postoSicredi(sicredi), QStringLiteral("65"));
    EXPECT_EQ(codigoBeneficiarioSicredi(sicredi), QStringLiteral("00623"));
    // The stored account 000000006238 is split into its last digit, 8, and the rest, which is
    // written with 11 digits as 00000000623.
    EXPECT_EQ(contaRemessaSicredi(sicredi).numero, QStringLiteral("00000000623"));
    EXPECT_EQ(contaRemessaSicredi(sicredi).digito, QStringLiteral("8"));
    EXPECT_EQ(modalidadeSicoob(sicoob), QStringLiteral("01"));
    EXPECT_EQ(codigoClienteSicoob(sicoob), QStringLiteral("0229385"));
    // The cooperative 4327's digit is 3 (the modulus 11 of its prefix, as the bank's own files show).
    EXPECT_EQ(digitoAgenciaRemessa(sicoob), QStringLiteral("3"));

    sql(QStringLiteral("UPDATE Banco SET Carteira = '41', Aceite = 'S' WHERE cdBanco = 4"));
    sql(QStringLiteral("UPDATE Banco SET dsTipoCobranca = '1', dsDigitoAgencia = '7' WHERE cdBanco = 33"));
    sql(QStringLiteral("UPDATE Banco SET dsContaRemessa = 'B' WHERE cdBanco = 748"));
    sql(QStringLiteral("UPDATE Banco SET dsDigitoAgencia = '9', dsModalidade = '05', Carteira = '3' WHERE cdBanco = 756"));
    // Read again, so that the checks below see the updated rows and not the accounts loaded
    // before.
    bnb = le("004", "00011932");
    santander = le("033", "130000123");
    sicredi = le("748", "000000006238");
    sicoob = le("756", "36668");
    EXPECT_EQ(carteiraConta(bnb), QStringLiteral("41"));
    EXPECT_EQ(carteiraRemessaNordeste(bnb), QStringLiteral("5"));
    EXPECT_EQ(tipoCobrancaSantander(santander), QStringLiteral("1"));
    EXPECT_EQ(digitoAgenciaRemessa(santander), QStringLiteral("7"));
    // With remittance account "B" the number has five digits instead of 11, while the digit stays
    // 8.
    EXPECT_EQ(contaRemessaSicredi(sicredi).numero, QStringLiteral("00623"));
    EXPECT_EQ(contaRemessaSicredi(sicredi).digito, QStringLiteral("8"));
    // A digit set on the account wins over the calculated one, which was 3 for this cooperative.
    EXPECT_EQ(digitoAgenciaRemessa(sicoob), QStringLiteral("9"));
    EXPECT_EQ(modalidadeSicoob(sicoob), QStringLiteral("05"));
    EXPECT_EQ(carteiraConta(sicoob), QStringLiteral("3"));
    // The slip carries the account's portfolio and modality: 3, 4327, 05 at the head of the free field.
    TTituloBoleto t;
    // The keys are calculated without GeraBoleto, so the number, due date and value they are built
    // from are filled in by hand first.
    t.NossoNumero = QStringLiteral("0000002");
    t.Vencimento = QDate(2016, 2, 18);
    t.ValorDocumento = zv::Currency::deInteiro(50);
    calculaChavesTitulo(sicoob, t);
    // The free field starts at index 19, after bank (3), currency (1), check digit (1), due factor
    // (4) and value (10).
    EXPECT_EQ(t.CodigoBarras.mid(19, 7), QStringLiteral("3432705"));
}

// Bradesco's worked example (agency 1234, carteira 09, slip 123, account 12345, 150,00 due
// 15/01/2020): the free field holds the account without its check digit, whether the account
// carries one (stored "123456": digit 6) or not.
TEST_F(MotorBoleto, ChaveBradescoUsaContaSemDigito)
{
    sql(QStringLiteral("INSERT INTO Banco (cdBanco, nmBanco, Carteira, ContaCorrente, cdAgencia, cdMoeda, NossoNumero) "
                       "VALUES (237, 'BRADESCO', '09', '123456', '1234', '9', 0)"));
    TBanco comDigito = TNEGBanco::getBanco(db(), QStringLiteral("237"), QStringLiteral("123456"));
    // Stops the test if the lookup did not split "123456" into account and digit; otherwise both
    // variants below could end up without a digit and prove nothing.
    ASSERT_EQ(comDigito.digitoConta(), QStringLiteral("6"));
    // The same account as it looks when no digit is stored: 12345 with an empty digit. Both forms
    // must give identical keys.
    TBanco semDigito = comDigito;
    semDigito.setconta(QStringLiteral("12345"));
    semDigito.setdigitoConta(QString());
    for (const TBanco& conta : {comDigito, semDigito}) {
        SCOPED_TRACE(conta.digitoConta().toStdString());
        TTituloBoleto t;
        t.NossoNumero = QStringLiteral("00000000123");
        t.Vencimento = QDate(2020, 1, 15);
        t.ValorDocumento = zv::Currency::deTexto(QStringLiteral("150"));
        calculaChavesTitulo(conta, t);
        // The digit covers portfolio and number, 09 and 00000000123, with weights 2 to 7 repeated
        // from the right: 3×2 + 2×3 + 1×4 + 9×7 = 79, which leaves 2 when divided by 11, and 11 −
        // 2 = 9.
        EXPECT_EQ(t.DigitoNossoNumero, QStringLiteral("9"));
        // After the value comes the free field: agency 1234, portfolio 09, number 00000000123,
        // account 0012345 and a closing 0. If the check digit were left in, the account part would
        // read 0123456.
        EXPECT_EQ(t.CodigoBarras, QStringLiteral("23791813500000150001234090000000012300123450"));
        EXPECT_EQ(t.LinhaDigitavel, QStringLiteral("23791.23405 90000.000019 23001.234501 1 81350000015000"));
    }
}

} // namespace
