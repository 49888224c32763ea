/*
 * Turns a bank's collection return, in CNAB 400 or CNAB 240, into a list of title records, or
 * throws and hands back none of them. leRetorno reads the device line by line, bounds its size,
 * wants a valid header as the first line that is not blank, then passes each later line to the
 * detail reader of the layout. That reader takes fields by position through LinhaCnab, which
 * throws with the line number when a value is malformed. In CNAB 240 a title is spread over two
 * lines, so their order in the file matters. The occurrence tables give each bank's code its
 * wording, with the FEBRABAN table as base and fallback.
 */
#include "slips/motor/RetornoCnab.h"

#include "platform/core/Erro.h"
#include "slips/motor/CampoCnab.h"

#include <QBuffer>
#include <QHash>

namespace zv::boletos {

namespace {

using cnab::campo;

// Like the tables below, it is built on the first call and kept for the life of the program, so
// callers may hold the reference. The keys are the two characters as they stand in the file,
// leading zero included.
const QHash<QString, QString>& ocorrenciasItau()
{
    static const QHash<QString, QString> h{
        {"02", "Entrada Confirmada"}, {"03", "Entrada Rejeitada"},
        {"04", "Alteração de Dados - Nova Entrada ou Alteração/Exclusão de Dados Acatada"},
        {"05", "Alteração de Dados - Baixa"}, {"06", "Liquidação Normal"}, {"07", "Liquidação Parcial"},
        {"08", "Liquidação em Cartório"}, {"09", "Baixa Simples"}, {"10", "Baixa por ter sido Liquidado"},
        {"11", "Em Ser"}, {"12", "Abatimento Concedido"}, {"13", "Abatimento Cancelado"},
        {"14", "Vencimento Alterado"}, {"15", "Baixas Rejeitadas"}, {"16", "Instruções Rejeitadas"},
        {"17", "Alteração/Exclusão de Dados Rejeitados"}, {"18", "Cobrança Contratual"},
        {"19", "Confirma Recebimento de Instrução de Protesto"},
        {"20", "Confirma Recebimento de Instrução de Sustação de Protesto"},
        {"21", "Confirma Recebimento de Instrução de Não Protestar"}, {"23", "Título Enviado a Cartório"},
        {"24", "Instrução de Protesto Rejeitada"}, {"25", "Alegações do Sacado"},
        {"26", "Tarifa de Aviso de Cobrança"}, {"28", "Tarifa de Relação das Liquidações"},
        {"29", "Tarifa de Manutenção de Títulos Vencidos"}, {"30", "Débito Mensal de Tarifas"},
        {"32", "Baixa por ter sido Protestado"}, {"33", "Custas de Protesto"}, {"34", "Custas de Sustação"}};
    return h;
}

// The same code can mean something else at another bank: "15" is a settlement at the notary here
// but a rejected write-off in the table of 341. An entry must not be copied between tables without
// checking it.
const QHash<QString, QString>& ocorrenciasBradesco()
{
    static const QHash<QString, QString> h{
        {"02", "Entrada Confirmada"}, {"03", "Entrada Rejeitada"}, {"06", "Liquidação Normal"},
        {"09", "Baixado Automaticamente via Arquivo"}, {"10", "Baixado conforme instruções da Agência"},
        {"11", "Em Ser - Arquivo de Títulos pendentes"}, {"12", "Abatimento Concedido"},
        {"13", "Abatimento Cancelado"}, {"14", "Vencimento Alterado"}, {"15", "Liquidação em Cartório"},
        {"16", "Título Pago em Cheque - Vinculado"}, {"17", "Liquidação após baixa ou Título não registrado"},
        {"18", "Acerto de Depositária"}, {"19", "Confirmação Recebimento Instrução de Protesto"},
        {"20", "Confirmação Recebimento Instrução Sustação de Protesto"},
        {"21", "Acerto do Controle do Participante"}, {"22", "Título Com Pagamento Cancelado"},
        {"23", "Entrada do Título em Cartório"}, {"24", "Entrada rejeitada por CEP Irregular"},
        {"27", "Baixa Rejeitada"}, {"28", "Débito de tarifas/custas"},
        {"30", "Alteração de Outros Dados Rejeitados"}, {"32", "Instrução Rejeitada"},
        {"33", "Confirmação Pedido Alteração Outros Dados"},
        {"34", "Retirado de Cartório e Manutenção Carteira"}, {"35", "Desagendamento do débito automático"}};
    return h;
}

// Serves two purposes: febrabanCom copies it as the base of other tables, and
// descricaoOcorrenciaRetorno falls back to it for a bank without a table. A change here therefore
// shows in those banks too.
const QHash<QString, QString>& ocorrenciasFebraban()
{
    static const QHash<QString, QString> h{
        {"02", "Entrada Confirmada"}, {"03", "Entrada Rejeitada"}, {"04", "Transferência de Carteira/Entrada"},
        {"05", "Transferência de Carteira/Baixa"}, {"06", "Liquidação"},
        {"07", "Confirmação do Recebimento da Instrução de Desconto"},
        {"08", "Confirmação do Recebimento do Cancelamento do Desconto"}, {"09", "Baixa"},
        {"11", "Títulos em Carteira (Em Ser)"}, {"12", "Confirmação Recebimento Instrução de Abatimento"},
        {"13", "Confirmação Recebimento Instrução de Cancelamento Abatimento"},
        {"14", "Confirmação Recebimento Instrução Alteração de Vencimento"}, {"15", "Franco de Pagamento"},
        {"17", "Liquidação Após Baixa ou Liquidação Título Não Registrado"},
        {"19", "Confirmação Recebimento Instrução de Protesto"},
        {"20", "Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {"23", "Remessa a Cartório (Aponte em Cartório)"}, {"24", "Retirada de Cartório e Manutenção em Carteira"},
        {"25", "Protestado e Baixado (Baixa por Ter Sido Protestado)"}, {"26", "Instrução Rejeitada"},
        {"27", "Confirmação do Pedido de Alteração de Outros Dados"}, {"28", "Débito de Tarifas/Custas"},
        {"29", "Ocorrências do Pagador"}, {"30", "Alteração de Dados Rejeitada"}};
    return h;
}

// Banco do Nordeste (CNAB 400): a refused instruction comes back as its code plus 50.
const QHash<QString, QString>& ocorrenciasNordeste()
{
    // Filled by a lambda that runs once, because the run of codes with one wording needs a loop
    // that an initializer list cannot hold.
    static const QHash<QString, QString> h = [] {
        QHash<QString, QString> t{
            {"02", "Entrada Confirmada"}, {"04", "Alteração"}, {"06", "Liquidação Normal"},
            {"07", "Pagamento por Conta"}, {"08", "Pagamento por Cartório"}, {"09", "Baixa Simples"},
            {"10", "Devolvido / Protestado"}, {"11", "Em Ser"}, {"12", "Abatimento Concedido"},
            {"13", "Abatimento Cancelado"}, {"14", "Vencimento Alterado"}, {"15", "Baixa Automática"},
            {"18", "Alteração Depositária"}, {"19", "Confirmação de Protesto"},
            {"20", "Confirmação de Sustar Protesto"}, {"21", "Alteração de Informações de Controle da Empresa"},
            {"22", "Alteração do Seu Número"}, {"51", "Entrada Rejeitada"}};
        // Code 51 keeps its own wording, a refused entry; 52 to 72 share one text, so instruction
        // 06 refused comes back as 56 and reads "Instrução Rejeitada".
        for (int c = 52; c <= 72; ++c)
            t.insert(QString::number(c), QStringLiteral("Instrução Rejeitada"));
        return t;
    }();
    return h;
}

// The FEBRABAN wording with the codes a bank adds to it.
QHash<QString, QString> febrabanCom(const QHash<QString, QString>& proprias)
{
    // A copy: the first insert detaches it, so the shared FEBRABAN table stays as it was.
    QHash<QString, QString> t = ocorrenciasFebraban();
    // insert replaces an existing key, so a bank's own wording would win over the FEBRABAN one.
    // None of the lists passed in this file repeats a base code; they only add.
    for (auto i = proprias.constBegin(); i != proprias.constEnd(); ++i)
        t.insert(i.key(), i.value());
    return t;
}

const QHash<QString, QString>& ocorrenciasCaixa()
{
    static const QHash<QString, QString> h = febrabanCom({{"44", "Estorno de Baixa / Liquidação"},
                                                          {"45", "Alteração de Dados"},
                                                          {"46", "Liquidação On-line"},
                                                          {"47", "Estorno de Liquidação On-line"}});
    return h;
}

// Keys are text and not numbers because of codes such as "A4", so they must not be turned into
// integers for the lookup.
const QHash<QString, QString>& ocorrenciasSantander()
{
    static const QHash<QString, QString> h = febrabanCom({{"32", "Código de IOF Inválido"},
                                                          {"51", "Título DDA Reconhecido pelo Pagador"},
                                                          {"52", "Título DDA Não Reconhecido pelo Pagador"},
                                                          {"53", "Título DDA Recusado pela CIP"},
                                                          {"61", "Alteração do Valor Nominal do Título"},
                                                          {"91", "Alteração do Valor Mínimo"},
                                                          {"92", "Alteração do Valor Máximo"},
                                                          {"93", "Baixa Operacional"},
                                                          {"94", "Cancelamento de Baixa Operacional"},
                                                          {"A4", "Pagador DDA"}});
    return h;
}

const QHash<QString, QString>& ocorrenciasSicredi()
{
    static const QHash<QString, QString> h = [] {
        QHash<QString, QString> t = febrabanCom({{"36", "Baixa Rejeitada"},
                                                 {"51", "Título DDA Reconhecido pelo Pagador"},
                                                 {"52", "Título DDA Não Reconhecido pelo Pagador"}});
        // Codes 78 to 85, both ends included, share one wording.
        for (int c = 78; c <= 85; ++c)
            t.insert(QString::number(c), QStringLiteral("Negativação"));
        return t;
    }();
    return h;
}

// Some added codes clash between banks: 85 is a withdrawn protest here and "Negativação" for
// Sicredi, 44 a returned cheque here and a reversal for Caixa. That is why the additions are kept
// per bank and not in the base table.
const QHash<QString, QString>& ocorrenciasSicoob()
{
    static const QHash<QString, QString> h = febrabanCom({{"44", "Título Pago com Cheque Devolvido"},
                                                          {"45", "Título Pago com Cheque Compensado"},
                                                          {"50", "Título Pago com Cheque Pendente de Compensação"},
                                                          {"51", "Título DDA Reconhecido pelo Pagador"},
                                                          {"52", "Título DDA Não Reconhecido pelo Pagador"},
                                                          {"53", "Título DDA Recusado pela CIP"},
                                                          {"85", "Desistência de Protesto"},
                                                          {"86", "Cancelamento do Protesto"}});
    return h;
}

// Compares the exact three-character text, so the caller trims first. It is used for the account's
// bank as well as for the number found in a file header.
bool bancoSantander(const QString& b)
{
    return b == QLatin1String("033") || b == QLatin1String("008") || b == QLatin1String("053") || b == QLatin1String("353");
}

// One message for two cases in leRetorno: a first line that is not a valid header, and a file with
// no line but blank ones.
QString nomeArquivoInvalido(const QString& banco)
{
    return QStringLiteral("O arquivo não é um retorno de cobrança do banco %1!").arg(banco);
}

// A failure of one line: its number and what is wrong with it. Nothing of the file is kept.
[[noreturn]] void falhaLinha(int numero, const QString& motivo)
{
    throw zv::Erro(QStringLiteral("Linha %1 do arquivo de retorno: %2. Nenhum título do arquivo foi carregado.")
                       .arg(numero)
                       .arg(motivo));
}

// One line of the file with its number, its fields read strictly: an amount, a date or a slip
// number that holds anything else than digits refuses the line.
class LinhaCnab {
public:
    // `tamanho`: the line's width as read, before the padding.
    LinhaCnab(const QByteArray& texto, int numero, int tamanho) : m_texto(texto), m_numero(numero), m_tamanho(tamanho) {}
    // The whole line, already padded to the layout's width, for a read that must not throw on a
    // bad field.
    const QByteArray& texto() const { return m_texto; }
    // Numbers and amounts are filled with zeros, so trimming trailing blanks never reaches them: a
    // title record that ends before `fim` (its last amount or date a settlement needs) was cut.
    void exigeAte(int fim) const
    {
        // Checks the width before padding, since the padded line would hide the cut. A CNAB 400
        // title of 270 characters asked to reach 279 is refused, where padding alone would have
        // left blanks in the last amount.
        if (m_tamanho < fim)
            falhaLinha(m_numero, QStringLiteral("a linha termina na posição %1, antes do fim dos valores do título "
                                                "(posição %2): o arquivo foi cortado")
                                     .arg(m_tamanho)
                                     .arg(fim));
    }
    // Positions count from 1 and both ends belong to the field, as in the bank manuals: 109 to 110
    // is two characters.
    QString campo(int inicio, int fim) const { return cnab::campo(m_texto, inicio, fim); }
    zv::Currency valor(const char* nome, int inicio, int fim) const
    {
        // The result may be empty. invalido does not return, so the dereference below is reached
        // only with a value.
        const auto v = cnab::valorCampo(m_texto, inicio, fim);
        if (!v)
            invalido(nome, inicio, fim, "não é um valor");
        return *v;
    }
    // Strict like valor: a field that dataCampo cannot read stops the whole file instead of
    // leaving an empty date.
    QDate data(const char* nome, int inicio, int fim) const
    {
        const auto d = cnab::dataCampo(m_texto, inicio, fim);
        if (!d)
            invalido(nome, inicio, fim, "não é uma data");
        return *d;
    }
    // Returns the text and not an integer, so leading zeros survive; the callers decide what to
    // drop. Blanks around the number are trimmed before the check, which also lets a left-aligned
    // number through.
    QString numero(const char* nome, int inicio, int fim) const
    {
        const QString n = campo(inicio, fim).trimmed();
        if (cnab::soDigitosCnab(n) != n)
            invalido(nome, inicio, fim, "não é um número");
        return n;
    }

private:
    // Builds the message from the field's label, its positions and its text, so the user can find
    // it in the file. falhaLinha adds the line number.
    [[noreturn]] void invalido(const char* nome, int inicio, int fim, const char* oque) const
    {
        falhaLinha(m_numero, QStringLiteral("%1 (posições %2 a %3) \"%4\" %5")
                                 .arg(QString::fromUtf8(nome))
                                 .arg(inicio)
                                 .arg(fim)
                                 .arg(campo(inicio, fim).trimmed())
                                 .arg(QString::fromUtf8(oque)));
    }

    // A reference, not a copy: the line must outlive this object and stay unchanged while it is
    // used. leRetorno creates one per line, after the padding, for that reason.
    const QByteArray& m_texto;
    int m_numero;
    // Width before padding, at most the layout's width; exigeAte is the only reader.
    int m_tamanho;
};

// Where a bank's 240 segment T keeps its fields, when they differ from the FEBRABAN positions.
// The slip number is answered as the engine forms it: without the check digit a bank writes
// right after it, and without the leading zeros of a field wider than the number.
struct PosicoesT {
    // First and last position, both included. The defaults are the FEBRABAN positions, and
    // posicoesT changes only what differs.
    int nossoNumero[2] = {38, 57};
    bool digitoNoFim = false;   // the number's check digit is the field's last digit
    int larguraNumero = 0;      // leading zeros dropped down to this width (0: as read)
    int documento[2] = {59, 73};
    int vencimento = 74;        // 8 positions
    int valor = 82;             // 15 positions
    int tarifa = 199;           // 15 positions
};

// Chosen by the account's kind of collection, not by the bank number in the file. leRetorno calls
// it once and uses the result for every line of a CNAB 240 file.
PosicoesT posicoesT(const TComponenteBoleto& c)
{
    PosicoesT p;
    switch (c.tipoCobranca) {
    case TTipoCobranca::cobCaixaEconomica:
        // Caixa's SIGCB: the 17-digit number at 40-56 (57 is its digit), an 11-character document.
        p.nossoNumero[0] = 40;
        // The check digit at 57 lies outside the range, so digitoNoFim stays false; setting it
        // would cut a real digit of the number.
        p.nossoNumero[1] = 56;
        p.documento[1] = 69;
        break;
    case TTipoCobranca::cobSantander:
        // 41-53: twelve digits and the check digit; every field after it four positions earlier.
        p.nossoNumero[0] = 41;
        // Thirteen positions with the digit, hence digitoNoFim: detalhe240 drops the last one and
        // twelve remain.
        p.nossoNumero[1] = 53;
        p.digitoNoFim = true;
        p.documento[0] = 55;
        p.documento[1] = 69;
        p.vencimento = 70;
        p.valor = 78;
        // The fee runs from 194 to 208, five positions before the default 199, while the other
        // fields move by four.
        p.tarifa = 194;
        break;
    case TTipoCobranca::cobSicred:
        // 38-57: AABNNNNN and its digit, aligned left.
        p.digitoNoFim = true;
        break;
    case TTipoCobranca::cobBancoob:
        // 38-47: the seven-digit number and its digit in ten positions.
        p.nossoNumero[1] = 47;
        // Both settings work together: the digit goes first, then the leading zeros down to seven
        // digits.
        p.digitoNoFim = true;
        p.larguraNumero = 7;
        break;
    // Other kinds keep the FEBRABAN positions, with the number as read and nothing removed.
    default: break;
    }
    return p;
}

// CNAB 400 of 004, 237 and 341: the detail fields sit at the same positions but for the slip
// number (004: 63-69, its digit at 70).
void detalhe400(const QString& banco, const LinhaCnab& l, QList<TRegistroRetorno>& r)
{
    // Other record types, such as the trailer, are skipped without a check.
    if (l.campo(1, 1) != QLatin1String("1"))
        return;
    // 279 is the end of the interest amount, the last one read. The credit date at 296 is not
    // required here, since a line with trailing blanks trimmed may end before it.
    l.exigeAte(279);
    TRegistroRetorno x;
    // Any bank other than 341 and 004 takes the last branch, eleven positions at 71 to 81.
    x.nossoNumero = banco == QLatin1String("341")   ? l.numero("o nosso número", 63, 70)
                    : banco == QLatin1String("004") ? l.numero("o nosso número", 63, 69)
                                                    : l.numero("o nosso número", 71, 81);
    x.codigoOcorrencia = l.campo(109, 110);
    x.ocorrencia = descricaoOcorrenciaRetorno(banco, x.codigoOcorrencia);
    // Dates in this layout take six positions; those of CNAB 240 take eight.
    x.dtOcorrencia = l.data("a data da ocorrência", 111, 116);
    x.numeroDocumento = l.campo(117, 126).trimmed();
    x.dtVencimento = l.data("o vencimento", 147, 152);
    x.valorDocumento = l.valor("o valor do título", 153, 165);
    x.valorDespesaCobranca = l.valor("a tarifa", 176, 188);
    x.valorAbatimento = l.valor("o abatimento", 228, 240);
    x.valorDesconto = l.valor("o desconto", 241, 253);
    x.valorRecebido = l.valor("o valor pago", 254, 266);
    x.valorJuros = l.valor("os juros", 267, 279);
    // For the other banks the credit date is read strictly, and a bad one refuses the file. For
    // 004 it is read only for the settlement codes 06, 07 and 08; with other codes it keeps its
    // default.
    if (banco != QLatin1String("004"))
        x.dtCredito = l.data("a data do crédito", 296, 301);
    else if (x.codigoOcorrencia == QLatin1String("06") || x.codigoOcorrencia == QLatin1String("07")
             || x.codigoOcorrencia == QLatin1String("08"))
        // Banco do Nordeste may put the credit date of a settlement inside its table of error
        // marks (280-394): a day there is the credit date, anything else a mark.
        x.dtCredito = cnab::dataCampo(l.texto(), 296, 301).value_or(QDate());
    // Reached only when every field was read, so no half-filled title enters the list.
    r.append(x);
}

// CNAB 240: segment T opens a title, the segment U after it completes it.
void detalhe240(const QString& banco, const PosicoesT& p, const LinhaCnab& l, QList<TRegistroRetorno>& r)
{
    // Only detail records pass; the other record types of the file and its batches are skipped.
    if (l.campo(8, 8) != QLatin1String("3"))
        return;
    const QString segmento = l.campo(14, 14);
    if (segmento == QLatin1String("T")) {
        // The fee is the last field read from T and takes 15 positions, so the line must reach 213
        // by default and 208 for Santander.
        l.exigeAte(p.tarifa + 14);
        TRegistroRetorno x;
        x.codigoOcorrencia = l.campo(16, 17);
        x.ocorrencia = descricaoOcorrenciaRetorno(banco, x.codigoOcorrencia);
        x.nossoNumero = l.numero("o nosso número", p.nossoNumero[0], p.nossoNumero[1]);
        // The number was trimmed by numero, so the last character is the check digit and not
        // padding: "231123459" left-aligned in 38 to 57 becomes "23112345". An empty number is
        // left alone.
        if (p.digitoNoFim && !x.nossoNumero.isEmpty())
            x.nossoNumero.chop(1);
        // Runs after the digit is gone. For width 7, "0001234565" has become "000123456" and loses
        // two zeros to end as "0123456"; the remaining zero belongs to the number. Width 0 turns
        // the loop off.
        while (p.larguraNumero > 0 && x.nossoNumero.size() > p.larguraNumero && x.nossoNumero.startsWith(QLatin1Char('0')))
            x.nossoNumero.remove(0, 1);
        x.numeroDocumento = l.campo(p.documento[0], p.documento[1]).trimmed();
        x.dtVencimento = l.data("o vencimento", p.vencimento, p.vencimento + 7);
        x.valorDocumento = l.valor("o valor do título", p.valor, p.valor + 14);
        x.valorDespesaCobranca = l.valor("a tarifa", p.tarifa, p.tarifa + 14);
        // The title goes into the list before its payment data is known; a title without a segment
        // U keeps the defaults in those fields.
        r.append(x);
    } else if (segmento == QLatin1String("U") && !r.isEmpty()) {
        // 145 is the end of the occurrence date. The credit date after it may be missing from a
        // line whose trailing blanks were trimmed.
        l.exigeAte(145);
        // A reference into the list, so nothing may be appended while it is in use.
        TRegistroRetorno& x = r.last();
        x.valorJuros = l.valor("os juros", 18, 32);
        x.valorDesconto = l.valor("o desconto", 33, 47);
        x.valorAbatimento = l.valor("o abatimento", 48, 62);
        x.valorRecebido = l.valor("o valor pago", 78, 92);
        x.dtOcorrencia = l.data("a data da ocorrência", 138, 145);
        x.dtCredito = l.data("a data do crédito", 146, 153);
    }
}

// Expects the line padded to the layout's width and the bank number trimmed, since both are
// compared exactly.
bool cabecalhoValido(const QString& banco, bool c400, const QByteArray& l)
{
    if (c400)
        return campo(l, 1, 9) == QLatin1String("02RETORNO") && campo(l, 77, 79) == banco;
    // The file header of the bank (Santander under any of its numbers) that is not a remittance
    // ("1" at 143); the title records carry what is read.
    const QString b = campo(l, 1, 3);
    // An account under 033 accepts a header of 008, 053 or 353, and the reverse; any other bank
    // must match its own number.
    const bool doBanco = b == banco || (bancoSantander(banco) && bancoSantander(b));
    return doBanco && campo(l, 8, 8) == QLatin1String("0") && campo(l, 143, 143) != QLatin1String("1");
}

} // namespace

// Only the bank number is trimmed; the code must match a key exactly. An unknown bank uses the
// FEBRABAN wording, and an unknown code reads "Outras Ocorrências", so the lookup does not fail.
QString descricaoOcorrenciaRetorno(const QString& numeroBanco, const QString& codigo)
{
    const QString b = numeroBanco.trimmed();
    const QHash<QString, QString>& tabela = b == QLatin1String("341")   ? ocorrenciasItau()
                                            : b == QLatin1String("237") ? ocorrenciasBradesco()
                                            : b == QLatin1String("004") ? ocorrenciasNordeste()
                                            : b == QLatin1String("104") ? ocorrenciasCaixa()
                                            : b == QLatin1String("748") ? ocorrenciasSicredi()
                                            : b == QLatin1String("756") ? ocorrenciasSicoob()
                                            : bancoSantander(b)         ? ocorrenciasSantander()
                                                                        : ocorrenciasFebraban();
    const QString texto = tabela.value(codigo, QStringLiteral("Outras Ocorrências"));
    // The code stays in front so that an unlisted one can still be identified: "06" for 341 gives
    // "06-Liquidação Normal", "99" gives "99-Outras Ocorrências".
    return codigo + QLatin1Char('-') + texto;
}

// Throws zv::Erro on the first problem. The list is local, so titles read before the failure are
// discarded with it.
QList<TRegistroRetorno> leRetorno(const TComponenteBoleto& componente, QIODevice& arquivo)
{
    const QString b = componente.banco.numeroBanco().trimmed();
    // The account's remittance layout also decides how its returns are read; the file is not
    // probed to choose one.
    const bool c400 = componente.layoutRemessa == TLayoutRemessa::c400;
    const int largura = c400 ? 400 : 240;
    // Refuses a large file before reading any of it. A sequential device may not report its full
    // size here, so the bytes are counted again while reading.
    if (arquivo.size() > TamanhoMaximoRetorno)
        throw zv::Erro(QStringLiteral("O arquivo de retorno tem %1 MB, mais do que qualquer retorno de cobrança (até %2 MB). "
                                      "Nenhum título foi carregado.")
                           .arg(arquivo.size() / (1024 * 1024))
                           .arg(TamanhoMaximoRetorno / (1024 * 1024)));
    const PosicoesT posicoes = posicoesT(componente);
    QList<TRegistroRetorno> r;
    bool cabecalho = false;
    int detalhes = 0;
    int numero = 0;
    qint64 lidos = 0;
    // Must be called after every read, the padding pieces included, or a file could pass the limit
    // unnoticed.
    const auto somaLidos = [&lidos](qint64 n) {
        lidos += n;
        if (lidos > TamanhoMaximoRetorno)
            throw zv::Erro(QStringLiteral("O arquivo de retorno passa de %1 MB. Nenhum título foi carregado.")
                               .arg(TamanhoMaximoRetorno / (1024 * 1024)));
    };
    // Whether the line holds anything but blanks (and its end) past the layout's width.
    const auto foraDoLeiaute = [largura](const QByteArray& x) {
        // Index largura is the first position past the layout, as indexes count from 0: index 240
        // is position 241.
        for (qsizetype i = largura; i < x.size(); ++i)
            if (x.at(i) != ' ' && x.at(i) != '\r' && x.at(i) != '\n' && x.at(i) != '\x1a')
                return true;
        return false;
    };
    while (!arquivo.atEnd()) {
        // A line is read up to a little past the layout's width; blanks past it are padding, read
        // on to the line's end a piece at a time, while anything else there refuses the line.
        QByteArray l = arquivo.readLine(largura + 8);
        // Counts physical lines, blank ones too, so the number in a message matches what a text
        // editor shows.
        ++numero;
        somaLidos(l.size());
        // Goes on only while the excess is blank. Each pass drops the blanks already checked and
        // appends the next piece, so memory stays bounded however long the padding is.
        while (!l.endsWith('\n') && !arquivo.atEnd() && !foraDoLeiaute(l)) {
            l.truncate(largura);
            const QByteArray resto = arquivo.readLine(4096);
            somaLidos(resto.size());
            l += resto;
        }
        // Taken before the line end is stripped below, as it depends on it. It is false when the
        // loop stopped at text past the width with more of the line still unread.
        const bool completa = l.endsWith('\n') || arquivo.atEnd();
        // Strips the line end and the old DOS end-of-file mark in any order. A last line that
        // holds only that mark becomes empty and is skipped.
        while (l.endsWith('\n') || l.endsWith('\r') || l.endsWith('\x1a'))
            l.chop(1);
        // A CNAB 400 return given to a bank whose returns are read in CNAB 240.
        if (!c400 && !cabecalho && l.startsWith("02RETORNO"))
            throw zv::Erro(QStringLiteral("O arquivo é um retorno CNAB 400, mas os retornos do banco %1 são lidos no leiaute "
                                          "CNAB 240. Peça ao banco o arquivo de retorno em CNAB 240. Nenhum título foi carregado.")
                               .arg(b));
        // Comes after the CNAB 400 test on purpose: the 400-position lines of such a file would
        // fail here first, with a message that does not tell the user which file to ask for.
        if (!completa || foraDoLeiaute(l))
            falhaLinha(numero, QStringLiteral("a linha tem mais de %1 posições, o tamanho do leiaute do banco %2")
                                   .arg(largura)
                                   .arg(b));
        l.truncate(largura);
        // Measured after the cut and before the padding; exigeAte relies on this to notice a
        // truncated title.
        const int tamanho = int(l.size());
        if (l.trimmed().isEmpty())
            continue;
        // Trailing blanks are often trimmed by mail and editors: the line is read as padded.
        l = l.leftJustified(largura, ' ');
        // The first line with content must be the header, and nothing is read as a title until it
        // has been accepted.
        if (!cabecalho) {
            if (!cabecalhoValido(b, c400, l))
                throw zv::Erro(nomeArquivoInvalido(b));
            cabecalho = true;
            continue;
        }
        // The readers do not report whether they added a title, so the growth of the list shows
        // it. A segment U adds nothing and is not counted.
        const qsizetype antes = r.size();
        const LinhaCnab registro(l, numero, tamanho);
        if (c400)
            detalhe400(b, registro, r);
        else
            detalhe240(b, posicoes, registro, r);
        detalhes += int(r.size() - antes);
    }
    // Reached with an empty file or one made of blank lines.
    if (!cabecalho)
        throw zv::Erro(nomeArquivoInvalido(b));
    // A valid header with no title is an error, not an empty result, so a caller that gets a list
    // has at least one title in it.
    if (detalhes == 0)
        throw zv::Erro(QStringLiteral("O arquivo de retorno do banco %1 não tem nenhum registro de título (%2). "
                                      "Nenhum título foi carregado.")
                           .arg(b, c400 ? QStringLiteral("registro de detalhe \"1\"")
                                        : QStringLiteral("segmento T")));
    return r;
}

// For content already in memory; it goes through the same limits and checks as a file.
QList<TRegistroRetorno> leRetorno(const TComponenteBoleto& componente, const QByteArray& conteudo)
{
    QBuffer buffer;
    // The data is set before open, because QBuffer does not accept new data while it is open.
    buffer.setData(conteudo);
    buffer.open(QIODevice::ReadOnly);
    return leRetorno(componente, buffer);
}

} // namespace zv::boletos
