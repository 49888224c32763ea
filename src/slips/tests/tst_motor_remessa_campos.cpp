// The remittance of two slips issued on a fixed account, field by field at the positions of each
// bank's manual: Banco do Nordeste (CNAB 400), Santander, Sicredi, Sicoob and Caixa's SIGCB under
// its two layout versions (CNAB 240). Every field of the headers and of the title's first record
// is checked, so a field moved by one position fails.
#include "MotorBoletoTeste.h"
#include "slips/motor/NEGBoleto.h"
#include "slips/motor/RemessaCnab.h"

using namespace zv::boletos;

namespace {

// One field: the line (0 the file header), its first and last position and what it holds.
struct Campo {
    int linha;
    int inicio;
    int fim;
    QByteArray esperado;
};

QByteArray brancos(int n) { return QByteArray(n, ' '); }
QByteArray zeros(int n) { return QByteArray(n, '0'); }
QByteArray texto(const char* t, int n) { return QByteArray(t).leftJustified(n, ' '); }

const QByteArray Nome = texto("LOJA MODELO LTDA", 30);
const QByteArray Cnpj14 = "12345678000190";
const QByteArray Cnpj15 = "012345678000190";
const QByteArray Emissao = "16032026";
const QByteArray Vencimento1 = "10042026";
const QByteArray Vencimento2 = "10052026";
const QByteArray Valor1 = "000000000010000";
const QByteArray Valor2 = "000000000005000";
const QByteArray Juros1 = "000000000000033";
const QByteArray Multa = "000000000000200";

void junta(QList<Campo>& a, const QList<Campo>& b) { a += b; }

// Segment Q 1-153 of the first title (line 3), the same in every bank's CNAB 240.
QList<Campo> segmentoQ(const char* banco)
{
    return {{3, 1, 3, banco},          {3, 4, 7, "0001"},
            {3, 8, 8, "3"},            {3, 9, 13, "00002"},
            {3, 14, 14, "Q"},          {3, 15, 15, " "},
            {3, 16, 17, "01"},         {3, 18, 18, "1"},
            {3, 19, 33, "000012345678909"}, {3, 34, 73, texto("MARIA DA SILVA", 40)},
            {3, 74, 113, texto("RUA DAS FLORES 15", 40)}, {3, 114, 128, texto("CENTRO", 15)},
            {3, 129, 133, "49000"},    {3, 134, 136, "000"},
            {3, 137, 151, texto("ARACAJU", 15)}, {3, 152, 153, "SE"}};
}

// Segment P 78-220 of the first title (line 2): due date, value, species, acceptance, issue,
// interest per day from `juros`, no discount, the document as the title's identification.
QList<Campo> meioP(const char* posicao106, const char* especie, const char* codigoJuros, const QByteArray& juros)
{
    return {{2, 78, 85, Vencimento1}, {2, 86, 100, Valor1},   {2, 101, 105, zeros(5)},
            {2, 106, 106, posicao106}, {2, 107, 108, especie}, {2, 109, 109, "N"},
            {2, 110, 117, Emissao},    {2, 118, 118, codigoJuros}, {2, 119, 126, juros},
            {2, 127, 141, Juros1},     {2, 142, 142, "0"},     {2, 143, 150, zeros(8)},
            {2, 151, 165, zeros(15)},  {2, 166, 180, zeros(15)}, {2, 181, 195, zeros(15)},
            {2, 196, 220, texto("1001-1", 25)}};
}

class MotorRemessaCampos : public MotorBoletoTeste {
protected:
    void SetUp() override
    {
        MotorBoletoTeste::SetUp();
        contasDosQuatroBancos();
    }

    // Two slips of the account issued one after the other (numbers 1 and 2): 100,00 due 10/04/2026
    // written off after the account's 30 days, and 50,00 due 10/05/2026 protested after 5 days;
    // the remittance number 7 written on 16/03/2026 at 10:20:30. `contaCorrente`: another account
    // of the bank than the fixture's.
    QByteArray remessa(int codigo, const QString& contaCorrente = {})
    {
        const TBanco conta = contaCorrente.isEmpty()
                                 ? banco(codigo)
                                 : TNEGBanco::getBanco(db(), QStringLiteral("%1").arg(codigo, 3, 10, QLatin1Char('0')), contaCorrente);
        auto c = TNEGBoleto::ConfiguraComponenteACBrBoleto(conta, pagador(), 0);
        TBoleto primeiro = boleto(conta, "100", QStringLiteral("1001-1"), QDate(2026, 4, 10));
        TNEGBoleto::EmiteBoleto(db(), *c, primeiro, 0, 7);
        TBoleto segundo = boleto(conta, "50", QStringLiteral("1001-2"), QDate(2026, 5, 10));
        segundo.setprotestar(true);
        segundo.setqtdDiasProtesto(5);
        TNEGBoleto::EmiteBoleto(db(), *c, segundo, 0, 7);
        return montaRemessa(*c, 7, QDateTime(QDate(2026, 3, 16), QTime(10, 20, 30)));
    }

    static void confere(const QByteArray& arquivo, int largura, int linhas, const QList<Campo>& campos)
    {
        ASSERT_TRUE(arquivo.endsWith("\r\n"));
        const QList<QByteArray> l = arquivo.chopped(1).split('\n');
        ASSERT_EQ(l.size(), linhas);
        for (const QByteArray& linha : l)
            ASSERT_EQ(linha.size(), largura + 1) << linha.constData(); // with its CR
        for (const Campo& c : campos) {
            ASSERT_EQ(c.esperado.size(), c.fim - c.inicio + 1) << "tabela: " << c.linha << " " << c.inicio;
            EXPECT_EQ(l[c.linha].mid(c.inicio - 1, c.fim - c.inicio + 1), c.esperado)
                << "registro " << c.linha << ", posições " << c.inicio << " a " << c.fim;
        }
    }
};

// Caixa's SIGCB under versions 101/060: the six-digit beneficiary code at 59-64 of the file
// header (33-52 zeros), at 34-39 and again 60-65 of the batch header, at 24-29 of segment P with
// the 17-digit number at 41-57; titles counted and summed in the batch trailer.
TEST_F(MotorRemessaCampos, CaixaVersao101CodigoDoBeneficiarioNosCabecalhosENoSegmentoP)
{
    QList<Campo> campos{
        {0, 1, 3, "104"}, {0, 4, 7, "0000"}, {0, 8, 8, "0"}, {0, 9, 17, brancos(9)}, {0, 18, 18, "2"},
        {0, 19, 32, Cnpj14}, {0, 33, 52, zeros(20)}, {0, 53, 57, "01234"}, {0, 58, 58, "3"}, {0, 59, 64, "123456"},
        {0, 65, 71, zeros(7)}, {0, 72, 72, "0"}, {0, 73, 102, Nome}, {0, 103, 132, texto("CAIXA ECONOMICA FEDERAL", 30)},
        {0, 133, 142, brancos(10)}, {0, 143, 143, "1"}, {0, 144, 151, Emissao}, {0, 152, 157, "102030"},
        {0, 158, 163, "000007"}, {0, 164, 166, "101"}, {0, 167, 171, zeros(5)}, {0, 172, 240, brancos(69)},

        {1, 1, 3, "104"}, {1, 4, 7, "0001"}, {1, 8, 8, "1"}, {1, 9, 9, "R"}, {1, 10, 11, "01"}, {1, 12, 13, "00"},
        {1, 14, 16, "060"}, {1, 17, 17, " "}, {1, 18, 18, "2"}, {1, 19, 33, Cnpj15}, {1, 34, 39, "123456"},
        {1, 40, 53, zeros(14)}, {1, 54, 58, "01234"}, {1, 59, 59, "3"}, {1, 60, 65, "123456"}, {1, 66, 72, zeros(7)},
        {1, 73, 73, "0"}, {1, 74, 103, Nome}, {1, 104, 183, brancos(80)}, {1, 184, 191, "00000007"},
        {1, 192, 199, Emissao}, {1, 200, 207, zeros(8)}, {1, 208, 240, brancos(33)},

        {2, 1, 3, "104"}, {2, 4, 7, "0001"}, {2, 8, 8, "3"}, {2, 9, 13, "00001"}, {2, 14, 14, "P"}, {2, 15, 15, " "},
        {2, 16, 17, "01"}, {2, 18, 22, "01234"}, {2, 23, 23, "3"}, {2, 24, 29, "123456"}, {2, 30, 37, zeros(8)},
        {2, 38, 39, "00"}, {2, 40, 40, "0"}, {2, 41, 57, "24000000000000001"}, {2, 58, 58, "1"}, {2, 59, 59, "1"},
        {2, 60, 60, "2"}, {2, 61, 61, "2"}, {2, 62, 62, "0"}, {2, 63, 73, texto("1001-1", 11)}, {2, 74, 77, brancos(4)},
        {2, 221, 221, "3"}, {2, 222, 223, "00"}, {2, 224, 224, "1"}, {2, 225, 227, "030"}, {2, 228, 229, "09"},
        {2, 230, 239, zeros(10)}, {2, 240, 240, " "},
        {5, 41, 57, "24000000000000002"}, {5, 221, 221, "1"}, {5, 222, 223, "05"}, {5, 224, 224, "2"}, {5, 225, 227, "000"},

        {8, 1, 8, "10400015"}, {8, 9, 17, brancos(9)}, {8, 18, 23, "000008"}, {8, 24, 29, "000002"},
        {8, 30, 46, "00000000000015000"}, {8, 47, 92, zeros(46)}, {8, 93, 240, brancos(148)},
        {9, 1, 8, "10499999"}, {9, 9, 17, brancos(9)}, {9, 18, 23, "000001"}, {9, 24, 29, "000010"}, {9, 30, 240, brancos(211)}};
    junta(campos, meioP("0", "02", "1", "11042026"));
    junta(campos, segmentoQ("104"));
    confere(remessa(104), 240, 10, campos);
}

// A seven-digit code needs versions 107/067: right-aligned in the seven-wide fields (59-65, 34-40,
// P 24-30), the batch header's repetition at 60-65 zeros. Under 101 such a code is refused. The
// account field holds the same code, as the slips carry it.
TEST_F(MotorRemessaCampos, CaixaVersao107CodigoDeSeteDigitos)
{
    sql(QStringLiteral("UPDATE Banco SET cdCodigoBanco = '1234567', ContaCorrente = '1234567' WHERE cdBanco = 104"));
    const QString conta = QStringLiteral("1234567");
    try {
        remessa(104, conta);
        ADD_FAILURE() << "um código de sete dígitos no leiaute 101 deveria ser recusado";
    } catch (const zv::Erro& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("tem sete dígitos"))) << e.mensagem().toStdString();
    }
    sql(QStringLiteral("UPDATE Banco SET dsTipoCedente = '7' WHERE cdBanco = 104"));
    const QList<Campo> campos{
        {0, 53, 57, "01234"}, {0, 58, 58, "3"}, {0, 59, 65, "1234567"}, {0, 66, 71, zeros(6)}, {0, 72, 72, "0"},
        {0, 164, 166, "107"},
        {1, 14, 16, "067"}, {1, 34, 40, "1234567"}, {1, 41, 53, zeros(13)}, {1, 54, 58, "01234"}, {1, 59, 59, "3"},
        {1, 60, 65, zeros(6)}, {1, 66, 73, zeros(8)},
        {2, 18, 22, "01234"}, {2, 23, 23, "3"}, {2, 24, 30, "1234567"}, {2, 31, 40, zeros(10)},
        {2, 41, 57, "24000000000000003"}};
    confere(remessa(104, conta), 240, 10, campos);
}

// Banco do Nordeste, CNAB 400: account of seven digits and its digit, fine in whole percent,
// the number and its digit at 63-70, portfolio "4" for operation 21, acceptance "B", protest "99"
// (none) or its days.
TEST_F(MotorRemessaCampos, NordesteCnab400CampoACampo)
{
    const QList<Campo> campos{
        {0, 1, 1, "0"}, {0, 2, 2, "1"}, {0, 3, 9, "REMESSA"}, {0, 10, 11, "01"}, {0, 12, 26, texto("COBRANCA", 15)},
        {0, 27, 30, "0016"}, {0, 31, 32, "00"}, {0, 33, 39, "0012345"}, {0, 40, 40, "6"}, {0, 41, 46, brancos(6)},
        {0, 47, 76, Nome}, {0, 77, 79, "004"}, {0, 80, 94, texto("B.DO NORDESTE", 15)}, {0, 95, 100, "160326"},
        {0, 101, 103, brancos(3)}, {0, 104, 394, brancos(291)}, {0, 395, 400, "000001"},

        {1, 1, 1, "1"}, {1, 2, 17, brancos(16)}, {1, 18, 21, "0016"}, {1, 22, 23, "00"}, {1, 24, 30, "0012345"},
        {1, 31, 31, "6"}, {1, 32, 33, "02"}, {1, 34, 37, brancos(4)}, {1, 38, 62, texto("1001-1", 25)},
        {1, 63, 69, "0000001"}, {1, 70, 70, "9"}, {1, 71, 80, zeros(10)}, {1, 81, 86, zeros(6)}, {1, 87, 99, zeros(13)},
        {1, 100, 107, brancos(8)}, {1, 108, 108, "4"}, {1, 109, 110, "01"}, {1, 111, 120, texto("1001-1", 10)},
        {1, 121, 126, "100426"}, {1, 127, 139, "0000000010000"}, {1, 140, 142, "004"}, {1, 143, 146, "0000"},
        {1, 147, 147, " "}, {1, 148, 149, "01"}, {1, 150, 150, "B"}, {1, 151, 156, "160326"}, {1, 157, 160, "0000"},
        {1, 161, 173, "0000000000033"}, {1, 174, 179, zeros(6)}, {1, 180, 192, zeros(13)}, {1, 193, 205, zeros(13)},
        {1, 206, 218, zeros(13)}, {1, 219, 220, "01"}, {1, 221, 234, "00012345678909"},
        {1, 235, 274, texto("MARIA DA SILVA", 40)}, {1, 275, 314, texto("RUA DAS FLORES 15", 40)},
        {1, 315, 326, texto("CENTRO", 12)}, {1, 327, 331, "49000"}, {1, 332, 334, "000"},
        {1, 335, 349, texto("ARACAJU", 15)}, {1, 350, 351, "SE"}, {1, 352, 391, brancos(40)}, {1, 392, 393, "99"},
        {1, 394, 394, "0"}, {1, 395, 400, "000002"},

        {2, 63, 69, "0000002"}, {2, 70, 70, "7"}, {2, 111, 120, texto("1001-2", 10)}, {2, 121, 126, "100526"},
        {2, 127, 139, "0000000005000"}, {2, 392, 393, "05"}, {2, 395, 400, "000003"},
        {3, 1, 1, "9"}, {3, 2, 394, brancos(393)}, {3, 395, 400, "000004"}};
    confere(remessa(4), 400, 4, campos);
}

// Santander, CNAB 240 (H7815): registration at 17, the transmission code in both headers, agency
// of four digits with its digit, account of nine, the twelve-digit number and its digit at 45-57,
// kind of collection "5", interest from the due date, write-off after 30 days or protest.
TEST_F(MotorRemessaCampos, SantanderCnab240CampoACampo)
{
    QList<Campo> campos{
        {0, 1, 3, "033"}, {0, 4, 7, "0000"}, {0, 8, 8, "0"}, {0, 9, 16, brancos(8)}, {0, 17, 17, "2"},
        {0, 18, 32, Cnpj15}, {0, 33, 47, "345600001234567"}, {0, 48, 72, brancos(25)}, {0, 73, 102, Nome},
        {0, 103, 132, texto("BANCO SANTANDER", 30)}, {0, 133, 142, brancos(10)}, {0, 143, 143, "1"},
        {0, 144, 151, Emissao}, {0, 152, 157, brancos(6)}, {0, 158, 163, "000007"}, {0, 164, 166, "040"},
        {0, 167, 240, brancos(74)},

        {1, 1, 3, "033"}, {1, 4, 7, "0001"}, {1, 8, 8, "1"}, {1, 9, 9, "R"}, {1, 10, 11, "01"}, {1, 12, 13, "  "},
        {1, 14, 16, "030"}, {1, 17, 17, " "}, {1, 18, 18, "2"}, {1, 19, 33, Cnpj15}, {1, 34, 53, brancos(20)},
        {1, 54, 68, "345600001234567"}, {1, 69, 73, brancos(5)}, {1, 74, 103, Nome}, {1, 104, 183, brancos(80)},
        {1, 184, 191, "00000007"}, {1, 192, 199, Emissao}, {1, 200, 240, brancos(41)},

        {2, 1, 3, "033"}, {2, 4, 7, "0001"}, {2, 8, 8, "3"}, {2, 9, 13, "00001"}, {2, 14, 14, "P"}, {2, 15, 15, " "},
        {2, 16, 17, "01"}, {2, 18, 21, "3456"}, {2, 22, 22, "0"}, {2, 23, 31, "000012345"}, {2, 32, 32, "6"},
        {2, 33, 41, zeros(9)}, {2, 42, 42, "0"}, {2, 43, 44, "  "}, {2, 45, 57, "0000000000019"}, {2, 58, 58, "5"},
        {2, 59, 59, "1"}, {2, 60, 60, "2"}, {2, 61, 62, "  "}, {2, 63, 77, texto("1001-1", 15)}, {2, 221, 221, "0"},
        {2, 222, 223, "00"}, {2, 224, 224, "1"}, {2, 225, 225, "0"}, {2, 226, 227, "30"}, {2, 228, 229, "00"},
        {2, 230, 240, brancos(11)},
        {3, 154, 154, "0"}, {3, 155, 169, zeros(15)}, {3, 170, 209, brancos(40)}, {3, 210, 221, zeros(12)},
        {3, 222, 240, brancos(19)},
        {4, 1, 8, "03300013"}, {4, 9, 13, "00003"}, {4, 14, 14, "R"}, {4, 16, 17, "01"}, {4, 18, 18, "0"},
        {4, 19, 26, zeros(8)}, {4, 27, 41, zeros(15)}, {4, 42, 65, brancos(24)}, {4, 66, 66, "2"},
        {4, 67, 74, Vencimento1}, {4, 75, 89, Multa}, {4, 90, 240, brancos(151)},
        {5, 45, 57, "0000000000027"}, {5, 221, 221, "1"}, {5, 222, 223, "05"}, {5, 224, 224, "2"}, {5, 226, 227, "00"},
        {8, 1, 8, "03300015"}, {8, 9, 17, brancos(9)}, {8, 18, 23, "000008"}, {8, 24, 240, brancos(217)},
        {9, 1, 8, "03399999"}, {9, 9, 17, brancos(9)}, {9, 18, 23, "000001"}, {9, 24, 29, "000010"},
        {9, 30, 240, brancos(211)}};
    junta(campos, meioP(" ", "02", "1", Vencimento1));
    junta(campos, segmentoQ("033"));
    confere(remessa(33), 240, 10, campos);

    // An account set up under Santander's other numbers writes the same bank code.
    conta(53, QStringLiteral("SANTANDER"), QStringLiteral("3456"), QStringLiteral("123456"), QStringLiteral("101"),
          QStringLiteral("1234567"), {}, {});
    for (const QByteArray& linha : remessa(53).split('\n'))
        if (!linha.isEmpty()) {
            EXPECT_TRUE(linha.startsWith("033")) << linha.constData();
        }
}

// Sicredi and Sicoob share their segment Q tail, segment R (fine from the due date, no debit
// account) and trailers (simple collection counted and summed).
QList<Campo> caudaCooperativa(const char* banco)
{
    const QByteArray b(banco);
    return {{3, 154, 154, "0"}, {3, 155, 169, zeros(15)}, {3, 170, 209, brancos(40)}, {3, 210, 212, "000"},
            {3, 213, 240, brancos(28)},
            {4, 1, 8, b + "00013"}, {4, 9, 13, "00003"}, {4, 14, 14, "R"}, {4, 15, 15, " "}, {4, 16, 17, "01"},
            {4, 18, 18, "0"}, {4, 19, 26, zeros(8)}, {4, 27, 41, zeros(15)}, {4, 42, 42, "0"}, {4, 43, 50, zeros(8)},
            {4, 51, 65, zeros(15)}, {4, 66, 66, "2"}, {4, 67, 74, Vencimento1}, {4, 75, 89, Multa},
            {4, 90, 99, brancos(10)}, {4, 100, 179, brancos(80)}, {4, 180, 199, brancos(20)}, {4, 200, 207, zeros(8)},
            {4, 208, 210, "000"}, {4, 211, 215, "00000"}, {4, 216, 216, " "}, {4, 217, 228, zeros(12)},
            {4, 229, 230, "  "}, {4, 231, 231, "0"}, {4, 232, 240, brancos(9)},
            {8, 1, 8, b + "00015"}, {8, 9, 17, brancos(9)}, {8, 18, 23, "000008"}, {8, 24, 29, "000002"},
            {8, 30, 46, "00000000000015000"}, {8, 47, 115, zeros(69)}, {8, 116, 240, brancos(125)},
            {9, 1, 8, b + "99999"}, {9, 9, 17, brancos(9)}, {9, 18, 23, "000001"}, {9, 24, 29, "000010"},
            {9, 30, 35, zeros(6)}, {9, 36, 240, brancos(205)}};
}

// Sicredi, CNAB 240 (manual of 2019): the cooperative without digit, the current account, the
// number AABNNNNND aligned left at 38-57, species DMI "03", write-off "1" after "060".
TEST_F(MotorRemessaCampos, SicrediCnab240CampoACampo)
{
    QList<Campo> campos{
        {0, 1, 3, "748"}, {0, 4, 7, "0000"}, {0, 8, 8, "0"}, {0, 9, 17, brancos(9)}, {0, 18, 18, "2"},
        {0, 19, 32, Cnpj14}, {0, 33, 52, brancos(20)}, {0, 53, 57, "00710"}, {0, 58, 58, " "},
        {0, 59, 70, "000000012345"}, {0, 71, 71, "6"}, {0, 72, 72, " "}, {0, 73, 102, Nome},
        {0, 103, 132, texto("SICREDI", 30)}, {0, 133, 142, brancos(10)}, {0, 143, 143, "1"}, {0, 144, 151, Emissao},
        {0, 152, 157, "102030"}, {0, 158, 163, "000007"}, {0, 164, 166, "081"}, {0, 167, 171, "01600"},
        {0, 172, 240, brancos(69)},

        {1, 1, 3, "748"}, {1, 4, 7, "0001"}, {1, 8, 8, "1"}, {1, 9, 9, "R"}, {1, 10, 11, "01"}, {1, 12, 13, "  "},
        {1, 14, 16, "040"}, {1, 17, 17, " "}, {1, 18, 18, "2"}, {1, 19, 33, Cnpj15}, {1, 34, 53, brancos(20)},
        {1, 54, 58, "00710"}, {1, 59, 59, " "}, {1, 60, 71, "000000012345"}, {1, 72, 72, "6"}, {1, 73, 73, " "},
        {1, 74, 103, Nome}, {1, 104, 183, brancos(80)}, {1, 184, 191, "00000007"}, {1, 192, 199, Emissao},
        {1, 200, 207, zeros(8)}, {1, 208, 240, brancos(33)},

        {2, 1, 8, "74800013"}, {2, 9, 13, "00001"}, {2, 14, 14, "P"}, {2, 15, 15, " "}, {2, 16, 17, "01"},
        {2, 18, 22, "00710"}, {2, 23, 23, " "}, {2, 24, 35, "000000012345"}, {2, 36, 36, "6"}, {2, 37, 37, " "},
        {2, 38, 57, texto("262000014", 20)}, {2, 58, 62, "11122"}, {2, 63, 77, texto("1001-1", 15)},
        {2, 221, 221, "3"}, {2, 222, 223, "00"}, {2, 224, 224, "1"}, {2, 225, 227, "060"}, {2, 228, 229, "09"},
        {2, 230, 239, zeros(10)}, {2, 240, 240, " "},
        {5, 38, 57, texto("262000022", 20)}, {5, 221, 221, "1"}, {5, 222, 223, "05"}, {5, 224, 227, "1060"}};
    junta(campos, meioP(" ", "03", "1", "11042026"));
    junta(campos, segmentoQ("748"));
    junta(campos, caudaCooperativa("748"));
    confere(remessa(748), 240, 10, campos);
}

// Sicoob, CNAB 240 (workbook of 2017): the prefix and the digit the cooperative gave, "0" at 72,
// the number and its digit in ten positions, instalment "01", modality, form "4", portfolio,
// interest "1" from the due date, no write-off field.
TEST_F(MotorRemessaCampos, SicoobCnab240CampoACampo)
{
    QList<Campo> campos{
        {0, 1, 3, "756"}, {0, 4, 7, "0000"}, {0, 8, 8, "0"}, {0, 9, 17, brancos(9)}, {0, 18, 18, "2"},
        {0, 19, 32, Cnpj14}, {0, 33, 52, brancos(20)}, {0, 53, 57, "04327"}, {0, 58, 58, "3"},
        {0, 59, 70, "000000012345"}, {0, 71, 71, "6"}, {0, 72, 72, "0"}, {0, 73, 102, Nome},
        {0, 103, 132, texto("SICOOB", 30)}, {0, 133, 142, brancos(10)}, {0, 143, 143, "1"}, {0, 144, 151, Emissao},
        {0, 152, 157, "102030"}, {0, 158, 163, "000007"}, {0, 164, 166, "081"}, {0, 167, 171, zeros(5)},
        {0, 172, 240, brancos(69)},

        {1, 1, 3, "756"}, {1, 4, 7, "0001"}, {1, 8, 8, "1"}, {1, 9, 9, "R"}, {1, 10, 11, "01"}, {1, 12, 13, "  "},
        {1, 14, 16, "040"}, {1, 17, 17, " "}, {1, 18, 18, "2"}, {1, 19, 33, Cnpj15}, {1, 34, 53, brancos(20)},
        {1, 54, 58, "04327"}, {1, 59, 59, "3"}, {1, 60, 71, "000000012345"}, {1, 72, 72, "6"}, {1, 73, 73, " "},
        {1, 74, 103, Nome}, {1, 104, 183, brancos(80)}, {1, 184, 191, "00000007"}, {1, 192, 199, Emissao},
        {1, 200, 207, zeros(8)}, {1, 208, 240, brancos(33)},

        {2, 1, 8, "75600013"}, {2, 9, 13, "00001"}, {2, 14, 14, "P"}, {2, 15, 15, " "}, {2, 16, 17, "01"},
        {2, 18, 22, "04327"}, {2, 23, 23, "3"}, {2, 24, 35, "000000012345"}, {2, 36, 36, "6"}, {2, 37, 37, " "},
        {2, 38, 47, "0000000017"}, {2, 48, 49, "01"}, {2, 50, 51, "01"}, {2, 52, 52, "4"}, {2, 53, 57, brancos(5)},
        {2, 58, 58, "1"}, {2, 59, 59, "0"}, {2, 60, 60, " "}, {2, 61, 62, "22"}, {2, 63, 77, texto("1001-1", 15)},
        {2, 221, 221, "3"}, {2, 222, 223, "00"}, {2, 224, 224, "0"}, {2, 225, 227, brancos(3)}, {2, 228, 229, "09"},
        {2, 230, 239, zeros(10)}, {2, 240, 240, " "},
        {5, 38, 47, "0000000024"}, {5, 221, 221, "1"}, {5, 222, 223, "05"}};
    junta(campos, meioP(" ", "02", "1", Vencimento1));
    junta(campos, segmentoQ("756"));
    junta(campos, caudaCooperativa("756"));
    confere(remessa(756), 240, 10, campos);
}

// An alphanumeric CNPJ goes whole into the bank files and onto the slip: the store's (stored with
// its punctuation) in the headers, a company payer's in its title, each right-aligned and filled
// with zeros as the numeric field it stands in, under the company's registration type (its letters
// were dropped, and the store's 18 characters made it a CPF).
TEST_F(MotorRemessaCampos, CnpjAlfanumericoInteiroNosArquivosENoBoleto)
{
    sql(QStringLiteral("UPDATE Configuracao SET dsCGC = '12.ABC.345/01DE-35'"));
    TCliente empresa = pagador();
    empresa.setCPF_CNPJ(QStringLiteral("98.xyz.765/43wv-24"));
    empresa.setisPessoaFisica(false);
    const auto arquivo = [&](int codigo, QStringList* impresso = nullptr) {
        const TBanco conta = banco(codigo);
        auto c = TNEGBoleto::ConfiguraComponenteACBrBoleto(conta, empresa, 0);
        TBoleto b = boleto(conta, "100", QStringLiteral("1001-1"), QDate(2026, 4, 10), empresa);
        TNEGBoleto::EmiteBoleto(db(), *c, b, 0, 7);
        if (impresso) {
            TNEGBoleto::ganchos().visualiza = [impresso](zv::rel::Relatorio& r) {
                const auto m = r.monta();
                for (int p = 0; p < m->quantidadePaginas(); ++p)
                    *impresso << m->textos(p);
                return true;
            };
            TNEGBoleto::ImprimirBoleto(*c, false, QString());
        }
        return montaRemessa(*c, 7, QDateTime(QDate(2026, 3, 16), QTime(10, 20, 30))).split('\n');
    };
    const auto campo = [](const QList<QByteArray>& l, int linha, int inicio, int fim) {
        return l.value(linha).mid(inicio - 1, fim - inicio + 1);
    };
    const QByteArray loja = "12ABC34501DE35", sacado = "98XYZ76543WV24";

    QStringList impresso;
    const QList<QByteArray> santander = arquivo(33, &impresso);
    EXPECT_EQ(campo(santander, 0, 17, 17), "2");
    EXPECT_EQ(campo(santander, 0, 18, 32), "0" + loja);
    EXPECT_EQ(campo(santander, 1, 18, 18), "2");
    EXPECT_EQ(campo(santander, 1, 19, 33), "0" + loja);
    EXPECT_EQ(campo(santander, 3, 14, 14), "Q");
    EXPECT_EQ(campo(santander, 3, 18, 18), "2");
    EXPECT_EQ(campo(santander, 3, 19, 33), "0" + sacado);
    const QString textos = impresso.join(QLatin1Char('|'));
    EXPECT_TRUE(textos.contains(QStringLiteral("CNPJ/CPF: 12.ABC.345/01DE-35"))) << textos.toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("CNPJ: 98.XYZ.765/43WV-24"))) << textos.toStdString();

    const QList<QByteArray> nordeste = arquivo(4);
    EXPECT_EQ(campo(nordeste, 1, 219, 220), "02");
    EXPECT_EQ(campo(nordeste, 1, 221, 234), sacado);
    const QList<QByteArray> itau = arquivo(341);
    EXPECT_EQ(campo(itau, 1, 2, 3), "02");
    EXPECT_EQ(campo(itau, 1, 4, 17), loja);
    EXPECT_EQ(campo(itau, 1, 219, 220), "02");
    EXPECT_EQ(campo(itau, 1, 221, 234), sacado);
}

} // namespace
