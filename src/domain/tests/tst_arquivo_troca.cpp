// The branch exchange file: the JSON writer and reader of its lines, and the product and customer
// objects written to and read from them (no database involved).
#include "platform/core/Erro.h"
#include "domain/filiais/ArquivoTroca.h"
#include "domain/filiais/EscritorJson.h"
#include "domain/filiais/LeitorJson.h"
#include "domain/pessoas/Cliente.h"
#include "domain/produtos/Produto.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zv::filiais;

namespace {

// Checks the one-line JSON format in which products and customers travel between branches, from
// single numbers, texts and dates up to whole records. The writer and the reader are first checked
// apart and then against each other. Builder functions next fill sample records, which are turned
// into lines, read back, and compared field by field or as text. One case compares the product
// lines byte for byte with a reference file, so a change to the sample products must also be made
// there. Rejected lines must raise zv::Erro, whose message starts with the prefix below.
const QString Invalida = QStringLiteral("Linha inválida no arquivo de importação: ");

// Builds a date in local time, midnight when no time is given. The reader also returns local
// times, so expected and read values can be compared directly whatever the time zone of the
// machine.
QDateTime momento(int a, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(a, m, d), QTime(h, min, s, ms));
}

// The names of an object's members, in the order of the text.
QStringList nomesDosMembros(const ValorJson& objeto)
{
    // Repeated names are kept, so the list shows both the order and the number of occurrences.
    QStringList nomes;
    for (const MembroJson& m : objeto.membros())
        nomes << m.nome;
    return nomes;
}

// Finds the given occurrence of a name, counted from 1 and with exact case. The counter goes down
// only on a matching name, because && skips the decrement otherwise: for b, a, b and occurrence 2
// it goes 2, 1, 1, 0 and the second b is returned. The pointer leads into the member list of
// objeto, so objeto must outlive it. Callers here dereference it unchecked, so a missing name
// would crash rather than fail cleanly.
const ValorJson* membro(const ValorJson& objeto, const QString& nome, int ocorrencia = 1)
{
    for (const MembroJson& m : objeto.membros())
        if (m.nome == nome && --ocorrencia == 0)
            return &m.valor;
    return nullptr;
}

// ---- writer ----

TEST(EscritorJson, NumerosNaFormaMaisCurtaDeAte15Digitos)
{
    // The rows pin where plain notation gives way to scientific. On the large side 15 integer
    // digits stay plain and 1e15, which has 16, does not. On the small side what counts is the
    // place of the first significant digit, not the number of decimals: 0.0000125 has seven
    // decimals but starts at the fifth, so it stays plain, while 0.000001 starts at the sixth and
    // becomes 1E-6. Negative zero loses its sign.
    const struct {
        double valor;
        const char* texto;
    } casos[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {3, "3"},
        {-3, "-3"},
        {100, "100"},
        {12.5, "12.5"},
        {1.65, "1.65"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},           // binary noise beyond 15 digits is dropped
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {-1234.5678, "-1234.5678"},
        {9.9999999999999999, "10"},   // rounding carries into a new digit
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},               // more than 15 integer digits: scientific
        {1.5e15, "1.5E15"},
        {-2.5e20, "-2.5E20"},
        {1e100, "1E100"},
        {0.00001, "0.00001"},         // plain down to five decimal places
        {0.0000125, "0.0000125"},
        {0.000001, "1E-6"},
        {-1.23e-7, "-1.23E-7"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(numeroJson(c.valor), QByteArray(c.texto)) << c.texto;

    // JSON has no notation for NaN or infinity, so the writer must throw instead of producing a
    // line that no reader accepts.
    EXPECT_THROW(numeroJson(std::numeric_limits<double>::quiet_NaN()), zv::Erro);
    EXPECT_THROW(numeroJson(std::numeric_limits<double>::infinity()), zv::Erro);
}

TEST(EscritorJson, TextoSoComAsciiEEscapes)
{
    // The row of single QChars marks the edges of the escaped ranges: 1 and 31 are escaped, 127 is
    // written as the raw byte, and 128 is escaped again. Its expected text is an ordinary literal
    // because \x7F would not be converted inside a raw one. A null QString gives an empty JSON
    // text, not null.
    const struct {
        QString texto;
        const char* json;
    } casos[] = {
        {QStringLiteral("Arroz 5kg"), R"("Arroz 5kg")"},
        {QStringLiteral("\b\t\n\f\r"), R"("\b\t\n\f\r")"},
        {QStringLiteral("a\"b\\c/d"), R"("a\"b\\c\/d")"},
        {QStringLiteral("AÇÚCAR é"), R"("A\u00C7\u00DACAR \u00E9")"},
        {QString(QChar(1)) + QChar(31) + QChar(127) + QChar(128), "\"\\u0001\\u001F\x7F\\u0080\""},
        {QStringLiteral("€"), R"("\u20AC")"},
        {QString::fromUtf8("\xF0\x9F\x98\x80"), R"("\uD83D\uDE00")"}, // outside the BMP: a surrogate pair
        {QString(), R"("")"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(textoJson(c.texto), QByteArray(c.json)) << c.json;
}

// The clock reading is written as it stands and merely marked with Z, with no conversion to UTC.
// The row with an offset of -3 hours shows it: 03:04:05 stays 03:04:05, where a conversion would
// give 06:04:05. This lets branches in different zones see the same date and time.
TEST(EscritorJson, DatasComoEstaoMarcadasComZ)
{
    // Milliseconds are written with three digits even when zero. The last row is an invalid
    // QDateTime, for which 1899-12-30 stands in as the empty date; the reader turns it back into
    // an invalid one.
    const struct {
        QDateTime valor;
        const char* texto;
    } casos[] = {
        {momento(2023, 5, 26, 10, 20, 30), "2023-05-26T10:20:30.000Z"},
        {momento(2024, 12, 31, 23, 59, 59, 999), "2024-12-31T23:59:59.999Z"},
        {QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5), Qt::UTC), "2023-01-02T03:04:05.000Z"},
        {QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5), Qt::OffsetFromUTC, -3 * 3600), "2023-01-02T03:04:05.000Z"},
        {QDateTime(), "1899-12-30T00:00:00.000Z"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(dataJson(c.valor), QByteArray(c.texto)) << c.texto;
}

TEST(EscritorJson, ObjetosEVetoresNaOrdemDasChamadasComNomesRepetidos)
{
    // The caller only opens, names, fills and closes; the writer places commas and colons by
    // itself. Inside an object each value follows a call to membro, inside an array values come
    // without one, and each inicia call has its matching termina call.
    EscritorJson e;
    e.iniciaObjeto();
    e.membro(u"apelido");
    e.valor(u"Zé");
    e.membro(u"vazio");
    e.iniciaObjeto();
    e.terminaObjeto();
    e.membro(u"lista");
    e.iniciaVetor();
    // Arrays within an array, one filled and one empty, followed by more items, show that the
    // comma state is kept per level: after the inner array closes, the outer one still knows that
    // it has items.
    e.iniciaVetor();
    e.valor(7);
    e.valor(u"x/y");
    e.valor(0.25);
    e.terminaVetor();
    e.iniciaVetor();
    e.terminaVetor();
    e.valorNulo();
    e.valor(true);
    e.terminaVetor();
    e.membro(u"quando");
    e.valor(momento(2023, 5, 26, 10, 20, 30));
    // The name apelido is used a second time on purpose. The writer must neither merge nor refuse
    // it, because customer lines carry the same name twice.
    e.membro(u"apelido");
    e.valor(QString());
    e.membro(u"grande");
    // This is 2^53 + 1, the first positive integer that a double cannot hold. Going through the
    // double overload would turn it into 9007199254740992, and with 16 digits it would also be
    // written in scientific form.
    e.valor(qint64(9007199254740993));
    e.terminaObjeto();
    EXPECT_EQ(e.texto(), QByteArray(R"({"apelido":"Z\u00E9","vazio":{},"lista":[[7,"x\/y",0.25],[],null,true],)"
                                    R"("quando":"2023-05-26T10:20:30.000Z","apelido":"","grande":9007199254740993})"));
}

// ---- reader ----

TEST(LeitorJson, AceitaQualquerJsonValidoEGuardaOrdemERepeticoes)
{
    // The line mixes what the writer itself does not produce but the reader must accept: blanks
    // and line breaks between tokens, lowercase hex digits, unescaped UTF-8, a lowercase exponent
    // and one with a plus sign. The values checked below follow from it, such as 1.5e2 = 150 and
    // -2E-2 = -0.02.
    const QByteArray linha = " {\r\n \"b\" : 1.5e2 ,\t\"a\":-2E-2, \"b\":[ true , false,null ,{ } ],"
                             " \"t\":\"\\u00e7\\u00C1 \\/ \\\" \\\\ \\b\\f\\n\\r\\t \\ud83d\\ude00\","
                             " \"u\":\"p\xC3\xA3o\", \"z\":0, \"e\":1E+2 } \r\n";
    const ValorJson v = leLinhaJson(linha);
    ASSERT_EQ(v.tipo(), ValorJson::Tipo::Objeto);
    EXPECT_EQ(nomesDosMembros(v), (QStringList{"b", "a", "b", "t", "u", "z", "e"}));
    EXPECT_EQ(membro(v, "b")->comoNumero(), 150);
    EXPECT_EQ(membro(v, "a")->comoNumero(), -0.02);
    // The second b is the array; the first is the number 150 checked above. The reference points
    // into v, which lives to the end of the case.
    const ValorJson& vetor = *membro(v, "b", 2);
    ASSERT_EQ(vetor.tipo(), ValorJson::Tipo::Vetor);
    // Stops the case here on a wrong count, since the lines below index the items directly.
    ASSERT_EQ(vetor.itens().size(), 4u);
    EXPECT_TRUE(vetor.itens()[0].comoBooleano());
    EXPECT_EQ(vetor.itens()[1].tipo(), ValorJson::Tipo::Booleano);
    EXPECT_TRUE(vetor.itens()[2].ehNulo());
    EXPECT_EQ(vetor.itens()[3].tipo(), ValorJson::Tipo::Objeto);
    EXPECT_EQ(membro(v, "t")->comoTexto(), QStringLiteral("çÁ / \" \\ \b\f\n\r\t ") + QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(membro(v, "u")->comoTexto(), QStringLiteral("pão"));
    EXPECT_EQ(membro(v, "e")->comoNumero(), 100);
}

TEST(LeitorJson, TextosEscritosVoltamIguais)
{
    // Each text serves both as member name and as value, so names must go through the same
    // escaping as values. The samples cover quotes, backslashes, control characters, the highest
    // 16-bit unit, a surrogate pair and the empty text.
    const QString textos[] = {
        QStringLiteral("AÇÚCAR CRISTAL 1/2 KG"),
        QStringLiteral("aspas \" barra \\ e \b\t\n\f\r"),
        QString(QChar(1)) + QChar(127) + QChar(0xFFFF),
        QString::fromUtf8("\xF0\x9F\x98\x80 \xE2\x82\xAC"),
        QString(),
    };
    for (const QString& t : textos) {
        EscritorJson e;
        e.iniciaObjeto();
        e.membro(t);
        e.valor(t);
        e.terminaObjeto();
        const ValorJson v = leLinhaJson(e.texto());
        // Guards the two accesses to element 0 that follow.
        ASSERT_EQ(v.membros().size(), 1u);
        EXPECT_EQ(v.membros()[0].nome, t);
        EXPECT_EQ(v.membros()[0].valor.comoTexto(), t);
    }
}

TEST(LeitorJson, LinhaVaziaQueNaoEObjetoOuMalFormadaNaoSeLe)
{
    // Three outcomes are told apart: nothing but blanks, valid JSON that is not an object, and
    // text that is not JSON. So null is refused as a non-object but nul as malformed. 1e999
    // follows the number grammar and is still refused, because it does not fit in a double. A
    // position is expected only for malformed text.
    const struct {
        QByteArray linha;
        const char* motivo;
        bool posicao; // the detail tells where the text went wrong
    } casos[] = {
        {"", "linha vazia.", false},
        {"\r\n", "linha vazia.", false},
        {"   \t", "linha vazia.", false},
        {"[]", "a linha não é um objeto JSON.", false},
        {"null", "a linha não é um objeto JSON.", false},
        {"\"texto\"", "a linha não é um objeto JSON.", false},
        {"42", "a linha não é um objeto JSON.", false},
        {"nul", "JSON mal formado.", true},
        {"{\"cdProduto\":1,\"descricao\":\"ARR", "JSON mal formado.", true},
        {"{\"cdProduto\":1", "JSON mal formado.", true},
        {"{\"a\":1}x", "JSON mal formado.", true},
        {"{\"a\":1}{\"a\":2}", "JSON mal formado.", true},
        {"{\"a\":1,}", "JSON mal formado.", true},
        {"{\"a\" 1}", "JSON mal formado.", true},
        {"{a:1}", "JSON mal formado.", true},
        {"{'a':1}", "JSON mal formado.", true},
        {"{\"a\":01}", "JSON mal formado.", true},
        {"{\"a\":1.}", "JSON mal formado.", true},
        {"{\"a\":.5}", "JSON mal formado.", true},
        {"{\"a\":1e}", "JSON mal formado.", true},
        {"{\"a\":+1}", "JSON mal formado.", true},
        {"{\"a\":1e999}", "JSON mal formado.", true},
        {"{\"a\":tru}", "JSON mal formado.", true},
        {"{\"a\":\"x\ty\"}", "JSON mal formado.", true},
        {"{\"a\":\"\\x\"}", "JSON mal formado.", true},
        {"{\"a\":\"\\u12G4\"}", "JSON mal formado.", true},
        {"{\"a\":\"\\u12\"}", "JSON mal formado.", true},
        {"{\"a\":[1,2}", "JSON mal formado.", true},
        {QByteArray(100000, '['), "JSON mal formado.", true}, // nesting that would exhaust the stack
    };
    for (const auto& c : casos) {
        // Reaching ADD_FAILURE means that the line was accepted. It records the failure without
        // ending the case, so the remaining rows still run. The messages are cut to 40 bytes
        // because one row is 100000 bytes long.
        try {
            leLinhaJson(c.linha);
            ADD_FAILURE() << "lida: " << c.linha.left(40).constData();
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), Invalida + QString::fromUtf8(c.motivo)) << c.linha.left(40).constData();
            // Compares in both directions: the detail must start with a position where the row
            // says so, and must not where it does not.
            EXPECT_EQ(e.detalhe().startsWith(QStringLiteral("posição ")), c.posicao) << c.linha.left(40).constData();
        }
    }
}

// ---- products ----

TFornecedor fornecedor()
{
    // The read-back case repeats some of these values, among them code 31, the 2.125 discount, the
    // city code and the state registration. The supplier is used in two of the three sample
    // products, so an edit here changes two lines of the reference file.
    TFornecedor f(31, QStringLiteral("DISTRIBUIDORA SÃO JOÃO LTDA"), QStringLiteral("28 DIAS"), QStringLiteral("1"));
    f.setdescontoMaximoPessoaJuridica(zv::Currency::deDouble(7.5));
    f.setdescontoMaximoPessoaFisica(zv::Currency::deDouble(2.125));
    f.setdsFlag(QStringLiteral("N"));
    f.setisPessoaFisica(false);
    f.setCPF_CNPJ(QStringLiteral("12.345.678/0001-90"));
    f.settipoPessoa(tpFornecedor);
    TEndereco end(31, QStringLiteral("RUA DAS FLORES"), QStringLiteral("SALA 2"), QStringLiteral("30110-000"),
                  QStringLiteral("CENTRO"), QStringLiteral("BELO HORIZONTE"), 3106200, QStringLiteral("100"), 5, 9,
                  QStringLiteral("MG"));
    f.setendereco(end);
    TPessoaFisicaJuridica pfj;
    pfj.setCGC(QStringLiteral("12.345.678/0001-90"));
    pfj.setnmRazao(QStringLiteral("DISTRIBUIDORA SÃO JOÃO LTDA"));
    pfj.setdsInscricaoEstadual(QStringLiteral("062.307.904/0081"));
    f.setpessoaFisicaJuridica(pfj);
    return f;
}

// Only the code and the number vary between the sample products. The callers also pass the same
// code to setcdClassificacaoFiscal, which keeps the two fields in agreement.
TNcm ncm(int codigo, const QString& numero)
{
    TNcm n;
    n.setcodigo(codigo);
    n.setncm(numero);
    n.setdescricao(QStringLiteral("AÇÚCAR DE CANA"));
    n.setvlTaxa(13.45);
    n.setnrPIS(1.65);
    n.setnrCOFINS(7.6);
    n.setCSTPIS(QStringLiteral("01"));
    n.setCSTCOFINS(QStringLiteral("01"));
    n.setdescPIS(QStringLiteral("OPERAÇÃO TRIBUTÁVEL"));
    n.setCEST(QStringLiteral("1702300"));
    n.setidCEST(44);
    return n;
}

// The reduced rate is the rate less the given percentage of itself: 18 with a reduction of 30
// gives 18 - 5.4 = 12.6, and 7 with 0 stays 7.
TAliquota aliquota(const QString& codigo, double valor, double reducao)
{
    TAliquota a;
    a.setdsCodTributacao(codigo);
    a.setvlValor(valor);
    a.setnrReducao(reducao);
    a.setvlAliquotaReduzida(valor - valor * reducao / 100);
    a.setdsFlag(QStringLiteral("T"));
    return a;
}

// Three products as the exporting load fills them: the first with every part (a formula of
// two ingredients, supplier and maker), the second without maker or formula, the third bare.
QList<TDOMProduto> tresProdutos()
{
    // Nearly all fields get a value, and neighbouring ones mostly differ, so that a member written
    // from or read into the wrong field tends to show up.
    TDOMProduto p1(101, QStringLiteral("AÇÚCAR CRISTAL 1/2 KG"));
    p1.setnrQtdReal(40.5);
    p1.setnrQtdContab(41);
    p1.setdsAtivo(true);
    p1.settipoComposicao(TTipoComposicaoProduto::fabricado);
    p1.setvlPreco(12.5);
    p1.setreferenciaFabrica(QStringLiteral("AC-500"));
    p1.setcodigoBarras(QStringLiteral("7891000100103"));
    TUnidade un;
    un.setunidade(QStringLiteral("KG"));
    un.setdsDescricaoUnidade(QStringLiteral("QUILOGRAMA"));
    un.setnumero(3);
    un.setfracionado(false);
    p1.setunidade(un);
    p1.setisFracionado(true);
    p1.setprateleira(QStringLiteral("A-3"));
    p1.setdescricaoNota(QStringLiteral("ACUCAR CRISTAL 500G"));
    p1.setreferenciaInterna(QStringLiteral("INT-9"));
    p1.setvlPrecoNovo(13);
    p1.setvlAtacado(11.9);
    p1.setvlAtacadoNovo(12.1);
    p1.setValorMarkupA(1.4);
    p1.setValorMarkupV(1.65);
    p1.setValorCompra(7.58);
    p1.setvlCompra(7.58);
    p1.setnrCustoFinal_v(8.123456789);
    p1.setnrCustoFinal_a(8.0);
    // The line break, tab and quotes must come out escaped. A raw line break would split the
    // product over two lines of the file, which holds one product per line.
    p1.setespecificacao(QStringLiteral("Linha 1\r\nLinha 2\t\"fim\""));
    p1.setmargTeorica(35.2);
    p1.setnrOutrosImpostos(3.65);
    p1.setnrIcms(18);
    p1.setnrCustoFixo(10);
    p1.setnrCustoAquisicao(zv::Currency::deDouble(8.1235));
    p1.setncm(ncm(17, QStringLiteral("17019900")));
    p1.setcdClassificacaoFiscal(17);
    p1.setcst(QStringLiteral("000"));
    p1.setnrMargem(zv::Currency::deDouble(35.0001));
    p1.setnrMargemAtacado(zv::Currency::deDouble(-2.5));
    p1.setdsSituacaoTributaria(QStringLiteral("T18"));
    p1.setnrCustoFinal_V_Antes(7.9);
    p1.setnrCustoFinal_A_Antes(7.8);
    p1.setnrIcmsVenda(12.6);
    // This and the next value lie at the two ends of the number format: 0.00001 is still written
    // plain, 1e15 already as 1E15.
    p1.setMVAST(0.00001);
    p1.setMVASTRET(1e15);
    p1.setFlagMVAST(QStringLiteral("S"));
    p1.setnrRedIcmsCompra(30);
    p1.setdtCompra(momento(2023, 5, 26, 10, 20, 30));
    // The 7 milliseconds check that the fraction is padded when written (.007) and kept when read.
    p1.setdtCadastro(momento(2020, 1, 2, 0, 0, 0, 7));
    p1.setnrIPI(5);
    p1.setnrIcmsSub(1.5);
    p1.setdsCFOPD(QStringLiteral("5102"));
    p1.setdsCFOPF(QStringLiteral("6102"));
    p1.setdsCFOPEntF(QStringLiteral("2102"));
    p1.setdsCFOPEntD(QStringLiteral("1102"));
    p1.setnrFrete(2);
    p1.setnrQtdMaxima(100);
    p1.setnrQtdMinima(5);
    p1.setnrPeso(0.5);
    p1.setnrPesoBruto(0.52);
    p1.setdsEmbalagem(QStringLiteral("FARDO C/ 10"));
    p1.setvlCustoMedio(7.7);
    p1.setDISTRED(0);
    TSubgrupo sub(4, QStringLiteral("AÇÚCARES"));
    sub.setcdGrupo(2);
    p1.setSubgrupo(sub);
    p1.setGrupo(TGrupo(2, QStringLiteral("MERCEARIA"), true));
    p1.setFornecedor(fornecedor());
    TFabricante fab(32, QStringLiteral("USINA DELTA"));
    fab.setisPessoaFisica(false);
    fab.setCPF_CNPJ(QStringLiteral("98.765.432/0001-10"));
    p1.setFabricante(fab);
    p1.setvlCustoAvulso(1.25);
    p1.setnrMargem_A_Antes(30);
    p1.setnrMarkup_V_Antes(1.6);
    p1.setvlCompra_Antes(7.2);
    p1.setnrMargem_V_Antes(33);
    p1.setnrMarkup_A_Antes(1.35);
    p1.setdsPromocao(QStringLiteral("S"));
    p1.setAtacadoPromocao(10.9);
    p1.setPrecoPromocao(11.5);
    p1.setdsOcultarLote(QStringLiteral("N"));
    p1.setdtInicioPromocao(momento(2023, 6, 1));
    p1.setdtFimPromocao(momento(2023, 6, 30, 23, 59, 59));
    p1.setaliquota(aliquota(QStringLiteral("T18"), 18, 30));
    TAliquota ipi;
    ipi.setdsCodTributacao(QStringLiteral("IPI5"));
    ipi.setvlValor(5);
    p1.setaliquotaIPI(ipi);
    // The value itself is \\SERVIDOR\COZINHA; the JSON text doubles each of its backslashes once
    // more.
    p1.setimpressoraComanda(QStringLiteral("\\\\SERVIDOR\\COZINHA"));
    p1.setcodPedidoOnline(555);
    p1.setnrQtdAtacarejo(6);
    p1.setnrDiasValidade(180);
    p1.setcEAN(QStringLiteral("7891000100103"));
    TFormula formula;
    // A new formula already has its slots, so the list is taken out, the first two entries are
    // overwritten by index and the list is put back. The rest stay empty. Appending instead would
    // change the length, which the read-back case expects to be TFormula::TamanhoLista.
    QList<TIngredientes> itens = formula.listaIngredientes();
    itens[0] = {201, QStringLiteral("AÇÚCAR A GRANEL"), QStringLiteral("AG-1"), 0.5};
    itens[1] = {202, QStringLiteral("SACO 1/2 KG"), QString(), 1};
    formula.setlistaIngredientes(itens);
    p1.setformula(formula);
    p1.setdsTIPO_ITEM(QStringLiteral("04"));
    p1.setPesoVariado(true);
    p1.setdsCaminho(QStringLiteral("C:\\FOTOS\\101.JPG"));

    // Has no unit either, so the read-back case can check that a part never set stays absent. The
    // purchase date falls on 29 February.
    TDOMProduto p2(102, QStringLiteral("FEIJÃO CARIOCA 1KG"));
    p2.setdsAtivo(true);
    p2.setvlPreco(8.99);
    p2.setvlCompra(6.1);
    p2.setValorCompra(6.1);
    p2.setncm(ncm(18, QStringLiteral("07133319")));
    p2.setcdClassificacaoFiscal(18);
    p2.setGrupo(TGrupo(2, QStringLiteral("MERCEARIA"), true));
    p2.setFornecedor(fornecedor());
    p2.setaliquota(aliquota(QStringLiteral("T07"), 7, 0));
    p2.setdtCompra(momento(2024, 2, 29, 8, 0, 0));

    // Nothing beyond the constructor is set, which pins how untouched fields are written.
    TDOMProduto p3(103, QStringLiteral("SACOLA"));
    return {p1, p2, p3};
}

// Joins the lines in list order, each ended by CR LF, the last one included. The line end is added
// here because produtoParaJson returns the bare object.
QByteArray arquivoDe(const QList<TDOMProduto>& produtos)
{
    QByteArray arquivo;
    for (const TDOMProduto& p : produtos)
        arquivo += produtoParaJson(p) + "\r\n";
    return arquivo;
}

TEST(ArquivoTroca, TresProdutosIguaisAoArquivoDeReferencia)
{
    const QByteArray gerado = arquivoDe(tresProdutos());
    // ZV_DADOS_TESTE has to be a string literal defined by the build, since it is joined to the
    // file name at compile time. The file is opened without QIODevice::Text, so its CR LF line
    // ends reach the comparison unchanged.
    QFile referencia(QStringLiteral(ZV_DADOS_TESTE "/troca_tres_produtos.txt"));
    ASSERT_TRUE(referencia.open(QIODevice::ReadOnly));
    const QByteArray esperado = referencia.readAll();
    if (gerado != esperado) {
        // Left in the build folder to compare by hand.
        QFile f(QCoreApplication::applicationDirPath() + QStringLiteral("/troca_tres_produtos.gerado.txt"));
        if (f.open(QIODevice::WriteOnly))
            f.write(gerado);
    }
    // Stands outside the if, so a difference is reported even when the copy could not be written.
    EXPECT_EQ(gerado, esperado);
}

// Reading a line and writing it again gives the same line: every member reaches its field and
// comes back from it.
TEST(ArquivoTroca, ProdutoLidoEscreveAMesmaLinha)
{
    // Comparing text with text covers every written member at once, but a member missing from both
    // directions would go unnoticed. The reference file and the field checks of the next case
    // cover that side.
    for (const TDOMProduto& p : tresProdutos()) {
        const QByteArray linha = produtoParaJson(p);
        // The reader must take a line with either kind of line end or none, as when a file is
        // split by different means or its last line is not terminated.
        for (const char* fim : {"\r\n", "\n", ""})
            EXPECT_EQ(produtoParaJson(produtoDeJson(linha + fim)), linha) << p.cdProduto();
    }
}

TEST(ArquivoTroca, ProdutoLidoTemOsValoresEscritos)
{
    const QList<TDOMProduto> produtos = tresProdutos();
    const TDOMProduto lido = produtoDeJson(produtoParaJson(produtos[0]));
    EXPECT_EQ(lido.cdProduto(), 101);
    EXPECT_EQ(lido.descricao(), QStringLiteral("AÇÚCAR CRISTAL 1/2 KG"));
    EXPECT_EQ(lido.especificacao(), QStringLiteral("Linha 1\r\nLinha 2\t\"fim\""));
    EXPECT_EQ(lido.impressoraComanda(), QStringLiteral("\\\\SERVIDOR\\COZINHA"));
    EXPECT_EQ(lido.tipoComposicao(), TTipoComposicaoProduto::fabricado);
    EXPECT_EQ(lido.dtCompra(), momento(2023, 5, 26, 10, 20, 30));
    // The Z in the text does not make the value UTC. Reading keeps the clock time and gives it
    // local time, the counterpart of how dates are written.
    EXPECT_EQ(lido.dtCompra().timeSpec(), Qt::LocalTime);
    EXPECT_EQ(lido.dtCadastro(), momento(2020, 1, 2, 0, 0, 0, 7));
    EXPECT_FALSE(lido.dtFimPromocaoAtacado().isValid()); // never set, written as 1899-12-30
    EXPECT_EQ(lido.nrCustoAquisicao(), zv::Currency::deDouble(8.1235));
    EXPECT_EQ(lido.nrMargemAtacado(), zv::Currency::deDouble(-2.5));
    // Exact equality holds for this double because it has 10 significant digits, within the 15
    // that the writer keeps.
    EXPECT_EQ(lido.nrCustoFinal_v(), 8.123456789);
    EXPECT_EQ(lido.MVAST(), 0.00001);
    EXPECT_EQ(lido.MVASTRET(), 1e15);
    // Parts of a product may be absent, so each is asserted before it is dereferenced. A failed
    // ASSERT ends the case instead of crashing the program.
    ASSERT_TRUE(lido.unidade());
    EXPECT_EQ(lido.unidade()->unidade(), QStringLiteral("KG"));
    ASSERT_TRUE(lido.Fornecedor());
    EXPECT_EQ(lido.Fornecedor()->codigo(), 31);
    EXPECT_EQ(lido.Fornecedor()->tipoPessoa(), tpFornecedor);
    EXPECT_EQ(lido.Fornecedor()->descontoMaximoPessoaFisica(), zv::Currency::deDouble(2.125));
    ASSERT_TRUE(lido.Fornecedor()->endereco());
    EXPECT_EQ(lido.Fornecedor()->endereco()->cdMunicipio(), 3106200);
    ASSERT_TRUE(lido.Fornecedor()->pessoaFisicaJuridica());
    EXPECT_EQ(lido.Fornecedor()->pessoaFisicaJuridica()->dsInscricaoEstadual(), QStringLiteral("062.307.904/0081"));
    // The sample supplier never receives a telephone list. Reading must leave it marked as not
    // loaded, which differs from loaded and empty.
    EXPECT_FALSE(lido.Fornecedor()->telefonesCarregados());
    ASSERT_TRUE(lido.formula());
    ASSERT_EQ(lido.formula()->listaIngredientes().size(), TFormula::TamanhoLista);
    EXPECT_EQ(lido.formula()->listaIngredientes()[1].cdproduto, 202);
    EXPECT_EQ(lido.formula()->listaIngredientes()[1].nmProduto, QStringLiteral("SACO 1/2 KG"));
    EXPECT_EQ(lido.formula()->listaIngredientes()[0].quantidade, 0.5);
    EXPECT_TRUE(lido.formula()->listaIngredientes()[2].nmProduto.isEmpty());

    // Parts that were never set must come back absent, not as objects with empty fields; ncm,
    // which this product does have, must come back.
    const TDOMProduto sem = produtoDeJson(produtoParaJson(produtos[1]));
    EXPECT_FALSE(sem.Fabricante());
    EXPECT_FALSE(sem.formula());
    EXPECT_FALSE(sem.unidade());
    EXPECT_TRUE(sem.ncm());
}

TEST(ArquivoTroca, ProdutoLevaVaziasAsMarcasDaFilialQueExporta)
{
    // The values set here must not reach the line: the flag A, the number 55 and the others are
    // expected as an empty text, 0 or false. The members themselves are still written, so the line
    // keeps its full set of names.
    TDOMProduto p(7, QStringLiteral("X"));
    p.setflag(QStringLiteral("A"));
    p.setcdImportacao(55);
    p.setdsIPPT(QStringLiteral("T"));
    p.setdescontoItemOS(true);
    p.setcodANP(QStringLiteral("210203001"));
    const QByteArray linha = produtoParaJson(p);
    EXPECT_TRUE(linha.contains(R"("flag":"","cdImportacao":0,)"));
    EXPECT_TRUE(linha.contains(R"("dsIPPT":"","descontoItemOS":false,)"));
    // Also pins codANP as the last member and shows that the line carries no line end of its own.
    EXPECT_TRUE(linha.endsWith(R"("codANP":""})"));
}

// Members are matched without regard to case, in any order; those that match no field are
// ignored and those that are absent leave the field empty.
TEST(ArquivoTroca, LeituraPorNomeSemCaixaIgnorandoDesconhecidos)
{
    // Besides the names, the enumeration text is matched without regard to case (Composto). The
    // unknown member holds nested values, which must be skipped whole for the following members to
    // be found. The date has no milliseconds, and 1.5E1 reads as 15.
    const TDOMProduto p = produtoDeJson(R"({"DESCRICAO":"ARROZ","extra":{"x":[1,{"y":null}]},"cdproduto":7,)"
                                        R"("Unidade":{"UNIDADE":"UN"},"dtcompra":"2023-05-26T10:20:30Z",)"
                                        R"("vlpreco":1.5E1,"TIPOCOMPOSICAO":"Composto","fabricante":null})");
    EXPECT_EQ(p.cdProduto(), 7);
    EXPECT_EQ(p.descricao(), QStringLiteral("ARROZ"));
    ASSERT_TRUE(p.unidade());
    EXPECT_EQ(p.unidade()->unidade(), QStringLiteral("UN"));
    EXPECT_EQ(p.dtCompra(), momento(2023, 5, 26, 10, 20, 30));
    EXPECT_EQ(p.vlPreco(), 15);
    EXPECT_EQ(p.tipoComposicao(), TTipoComposicaoProduto::composto);
    // An explicit null and a missing member have the same effect: fabricante was null and grupo
    // was not in the line, and both are absent.
    EXPECT_FALSE(p.Fabricante());
    EXPECT_FALSE(p.Grupo());
    EXPECT_TRUE(p.referenciaFabrica().isEmpty());
    EXPECT_FALSE(p.dtCadastro().isValid());
}

TEST(ArquivoTroca, ValorDeOutroTipoNaoSeLe)
{
    // Unlike unknown names, a known name with an unfit value refuses the whole line. Nothing is
    // converted or cut: 7.5 does not become 7, and 3000000000 is beyond the 32-bit limit of
    // 2147483647. The error names the innermost member, so codigo and not grupo, but an ingredient
    // with one item too many is reported under listaIngredientes, as array items have no name.
    const struct {
        const char* linha;
        const char* membro;
    } casos[] = {
        {R"({"cdProduto":"7"})", "cdProduto"},
        {R"({"cdProduto":7.5})", "cdProduto"},
        {R"({"cdProduto":3000000000})", "cdProduto"},
        {R"({"dsAtivo":"S"})", "dsAtivo"},
        {R"({"descricao":12})", "descricao"},
        {R"({"tipoComposicao":"kit"})", "tipoComposicao"},
        {R"({"dtCompra":"26/05/2023"})", "dtCompra"},
        {R"({"grupo":[]})", "grupo"},
        {R"({"grupo":{"codigo":true}})", "codigo"},
        {R"({"formula":{"listaIngredientes":[[1,"A","",2,9]]}})", "listaIngredientes"},
    };
    for (const auto& c : casos) {
        try {
            produtoDeJson(c.linha);
            ADD_FAILURE() << "lida: " << c.linha;
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), Invalida + QStringLiteral("valor inválido no membro \"%1\".").arg(c.membro)) << c.linha;
        }
    }
}

// ---- customers ----

TCliente cliente()
{
    // The setters are called on TCliente, so where both classes have a field of the same name, as
    // with apelido, the customer's is filled and the person's stays empty. Several cases rely on
    // that difference.
    TCliente c;
    c.setcodigo(501);
    c.setnome(QStringLiteral("JOSÉ DA CONCEIÇÃO"));
    c.setapelido(QStringLiteral("ZÉ/BAR"));
    c.setisAtacado(true);
    c.setdescontoPercentual(2.5);
    c.setobservacaoPrevenda(QStringLiteral("Entregar à tarde"));
    c.setdtFidelizacao(momento(2022, 3, 4, 5, 6, 7));
    c.settioPremioFidelizacao(2);
    TFator fator;
    fator.setvlFator(zv::Currency::deDouble(0.0125));
    fator.setdsFator(QStringLiteral("PADRÃO"));
    fator.setidFator(3);
    fator.setdiasExpiracao(90);
    c.setfator(fator);
    c.setisPessoaFisica(true);
    c.setCPF_CNPJ(QStringLiteral("123.456.789-09"));
    c.setrazaoSocial(QStringLiteral("JOSÉ DA CONCEIÇÃO"));
    c.setdsIsento(QStringLiteral("ISENTO"));
    c.setcdTabelaPreco(2);
    c.setdtCadastro(momento(2019, 8, 1, 9, 30, 0));
    c.setativo(true);
    // This field is written as _dsIndIEDest, apart from the person's dsIndIEDest; the underscore
    // is part of the member name.
    c.set_dsIndIEDest(QStringLiteral("9"));
    TEndereco end(501, QStringLiteral("AV. BRASIL"), QString(), QStringLiteral("01000-000"), QStringLiteral("SÉ"),
                  QStringLiteral("SÃO PAULO"), 3550308, QStringLiteral("1000"), 1, 2, QStringLiteral("SP"));
    c.setendereco(end);
    return c;
}

TEST(ArquivoTroca, ClienteComMembrosNaOrdemProprioAntesDaPessoa)
{
    const ValorJson v = leLinhaJson(clienteParaJson(cliente()));
    // The names apelido, dsMotivo and regiao stand in both halves, once for each class. Their
    // order matters for reading, which tells the two apart only by which comes first.
    const QStringList esperados = {
        // the customer's own
        "isAtacado", "descontoPercentual", "apelido", "observacaoPrevenda", "dtFidelizacao", "tipoPremioFidelizacao",
        "fator", "tipoCliente", "vendedor", "regiao", "dsMotivo", "restricao", "atacado", "localizacao", "dsPrevenda",
        "vlDescPrazo", "vlDescVista", "somenteAVista", "faturaUnica", "cdMatriz", "nrCartao", "naoEmiteBoleto",
        "dsIsento", "dsInscricaoMunicipal", "_dsIndIEDest", "cdTabelaPreco",
        // the person's
        "nome", "codigo", "endereco", "cPF_CNPJ", "razaoSocial", "isPessoaFisica", "tipoPessoa", "telefone",
        "pessoaFisicaJuridica", "flag", "cdImportacao", "apelido", "ativo", "dtCadastro", "dtAlteracao",
        "dsObservacao", "dsInscricaoEstadual", "dsEmailNFE", "telefones", "nomeFuncionario", "dsEmail",
        "formaRecebimento", "dsHomePage", "dsUsuario", "vlComissao", "dsIndIEDest", "dsMotivo", "dsRestricao",
        "dtNascimento", "regiao"};
    EXPECT_EQ(nomesDosMembros(v), esperados);
    EXPECT_EQ(membro(v, "apelido", 1)->comoTexto(), QStringLiteral("ZÉ/BAR"));
    EXPECT_EQ(membro(v, "apelido", 2)->comoTexto(), QString());
    // The telephones were never set, so null is written for them; the customer type below is null
    // for the same reason.
    EXPECT_TRUE(membro(v, "telefones")->ehNulo());
    EXPECT_TRUE(membro(v, "tipoCliente")->ehNulo());
    EXPECT_EQ(nomesDosMembros(*membro(v, "fator")), (QStringList{"vlFator", "dsFator", "idFator", "diasExpiracao"}));
    EXPECT_EQ(nomesDosMembros(*membro(v, "endereco")),
              (QStringList{"dsCidade", "cdMunicipio", "nmLogradouro", "nrNumero", "dsBairro", "cdCidade", "dsCep",
                           "cdBairro", "cdPessoa", "dsComplemento", "dsUF", "taxaEntrega", "nomePessoa", "telefone",
                           "pontoDeReferencia", "nrPedidoApp", "cpfCnpj"}));
    // The sample customer sets no such part, and still an object with all of these names is
    // expected here, not null as for tipoCliente.
    EXPECT_EQ(nomesDosMembros(*membro(v, "pessoaFisicaJuridica")),
              (QStringList{"nmContato", "dsInscricaoEstadual", "dsTelefContato", "nmRazao", "dsNaturalidade",
                           "dtNascimento", "dsCPF", "dsRamalContato", "dsIdentidade", "cGC"}));
}

TEST(ArquivoTroca, ClienteLidoEscreveAMesmaLinha)
{
    // Fills both fields of each repeated name with different values, such as regions 7 and 8, so
    // that swapping or losing one would change the line written the second time.
    TCliente completo = cliente();
    TDOMTipoCliente tipo;
    tipo.setcodigo(4);
    tipo.settipo(QStringLiteral("VAREJO"));
    completo.settipoCliente(tipo);
    TRegiao regiaoCliente;
    regiaoCliente.setcdRegiao(7);
    regiaoCliente.setdsRegiao(QStringLiteral("NORTE"));
    completo.setregiao(regiaoCliente);
    TRegiao regiaoPessoa;
    regiaoPessoa.setcdRegiao(8);
    // TCliente has its own setter of this name, which hides the one in TPessoa. The cast to the
    // base reference reaches the person's field of the same object.
    static_cast<TPessoa&>(completo).setregiao(regiaoPessoa);
    completo.setdsMotivo(QStringLiteral("cliente"));
    static_cast<TPessoa&>(completo).setdsMotivo(QStringLiteral("pessoa"));
    static_cast<TPessoa&>(completo).setapelido(QStringLiteral("apelido da pessoa"));
    TFuncionario vendedor(9, QStringLiteral("CARLOS"));
    completo.setvendedor(vendedor);
    completo.setdtNascimento(momento(1980, 2, 29));

    // The last entry is a customer with nothing set, so the empty form of every field must also
    // survive the round trip.
    for (const TCliente& c : {cliente(), completo, TCliente()}) {
        const QByteArray linha = clienteParaJson(c);
        EXPECT_EQ(clienteParaJson(clienteDeJson(linha)), linha);
    }
}

// A name that occurs twice: the first occurrence is the customer's own field, the second the
// person's; reading keeps the customer's nickname.
TEST(ArquivoTroca, NomeRepetidoPrimeiroNoClienteSegundoNaPessoa)
{
    // Only the customer's side of the three repeated names is filled. If reading gave the later,
    // empty occurrence to the customer, the values would be lost, and the checks on both sides
    // would show it.
    TCliente c = cliente();
    c.setdsMotivo(QStringLiteral("DÉBITO"));
    TRegiao r;
    r.setcdRegiao(7);
    c.setregiao(r);
    const TCliente lido = clienteDeJson(clienteParaJson(c));
    EXPECT_EQ(lido.apelido(), QStringLiteral("ZÉ/BAR"));
    EXPECT_EQ(static_cast<const TPessoa&>(lido).apelido(), QString());
    EXPECT_EQ(lido.dsMotivo(), QStringLiteral("DÉBITO"));
    EXPECT_EQ(static_cast<const TPessoa&>(lido).dsMotivo(), QString());
    ASSERT_TRUE(lido.regiao());
    EXPECT_EQ(lido.regiao()->cdRegiao(), 7);
    // The second regiao was null in the line, so the person has none, while the customer keeps
    // region 7.
    EXPECT_FALSE(static_cast<const TPessoa&>(lido).regiao());
    EXPECT_EQ(lido.nome(), QStringLiteral("JOSÉ DA CONCEIÇÃO"));
    EXPECT_EQ(lido.dtFidelizacao(), momento(2022, 3, 4, 5, 6, 7));
    ASSERT_TRUE(lido.fator());
    EXPECT_EQ(lido.fator()->vlFator(), zv::Currency::deDouble(0.0125));

    // Written by hand, in other case and with the person's value filled: still first to the
    // customer, second to the person; a third occurrence overwrites the person's.
    const TCliente manual = clienteDeJson(R"({"APELIDO":"BAR DO ZE","nome":"JOSE","apelido":"PESSOA"})");
    // Occurrences are counted without regard to case, so APELIDO is the first and apelido the
    // second, even with another member between them.
    EXPECT_EQ(manual.apelido(), QStringLiteral("BAR DO ZE"));
    EXPECT_EQ(static_cast<const TPessoa&>(manual).apelido(), QStringLiteral("PESSOA"));
    // A goes to the customer, B to the person, and C replaces B. The customer's value is not
    // touched after the first occurrence.
    const TCliente tres = clienteDeJson(R"({"apelido":"A","apelido":"B","apelido":"C"})");
    EXPECT_EQ(tres.apelido(), QStringLiteral("A"));
    EXPECT_EQ(static_cast<const TPessoa&>(tres).apelido(), QStringLiteral("C"));
}

TEST(ArquivoTroca, LinhaRuimDeProdutoOuClienteNaoSeLe)
{
    // The four lines are an empty one, a non-object, a malformed word and an object cut off after
    // a comma. Both record readers must pass the error on instead of returning an empty or
    // half-filled record.
    for (const QByteArray& linha : {QByteArray(""), QByteArray("[]"), QByteArray("nul"), QByteArray("{\"cdProduto\":1,")}) {
        EXPECT_THROW(produtoDeJson(linha), zv::Erro) << linha.constData();
        EXPECT_THROW(clienteDeJson(linha), zv::Erro) << linha.constData();
    }
}

} // namespace
