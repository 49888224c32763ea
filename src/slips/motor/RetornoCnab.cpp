#include "slips/motor/RetornoCnab.h"

#include "platform/core/Erro.h"
#include "slips/motor/CampoCnab.h"

#include <QBuffer>
#include <QHash>

namespace zv::boletos {

namespace {

using cnab::campo;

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
class Registro {
public:
    Registro(const QByteArray& texto, int numero) : m_texto(texto), m_numero(numero) {}
    QString campo(int inicio, int fim) const { return cnab::campo(m_texto, inicio, fim); }
    zv::Currency valor(const char* nome, int inicio, int fim) const
    {
        const auto v = cnab::valorCampo(m_texto, inicio, fim);
        if (!v)
            invalido(nome, inicio, fim, "não é um valor");
        return *v;
    }
    QDate data(const char* nome, int inicio, int fim) const
    {
        const auto d = cnab::dataCampo(m_texto, inicio, fim);
        if (!d)
            invalido(nome, inicio, fim, "não é uma data");
        return *d;
    }
    QString numero(const char* nome, int inicio, int fim) const
    {
        const QString n = campo(inicio, fim).trimmed();
        if (cnab::soDigitosCnab(n) != n)
            invalido(nome, inicio, fim, "não é um número");
        return n;
    }

private:
    [[noreturn]] void invalido(const char* nome, int inicio, int fim, const char* oque) const
    {
        falhaLinha(m_numero, QStringLiteral("%1 (posições %2 a %3) \"%4\" %5")
                                 .arg(QString::fromUtf8(nome))
                                 .arg(inicio)
                                 .arg(fim)
                                 .arg(campo(inicio, fim).trimmed())
                                 .arg(QString::fromUtf8(oque)));
    }

    const QByteArray& m_texto;
    int m_numero;
};

// Where a bank's 240 segment T keeps the slip number and the document, when it differs from the
// FEBRABAN positions: Caixa's SIGCB keeps its 17-digit number at 40-56 (57 is the bank's own) and
// an 11-character document at 59-69.
struct PosicoesT {
    int nossoNumero[2] = {38, 57};
    int documento[2] = {59, 73};
};

PosicoesT posicoesT(const TComponenteBoleto& c)
{
    PosicoesT p;
    if (c.tipoCobranca == TTipoCobranca::cobCaixaEconomica) {
        p.nossoNumero[0] = 40;
        p.nossoNumero[1] = 56;
        p.documento[1] = 69;
    }
    return p;
}

// CNAB 400 of 237 and 341: the detail fields sit at the same positions but for the slip number.
void detalhe400(const QString& banco, const Registro& l, QList<TRegistroRetorno>& r)
{
    if (l.campo(1, 1) != QLatin1String("1"))
        return;
    TRegistroRetorno x;
    x.nossoNumero = banco == QLatin1String("341") ? l.numero("o nosso número", 63, 70) : l.numero("o nosso número", 71, 81);
    x.codigoOcorrencia = l.campo(109, 110);
    x.ocorrencia = descricaoOcorrenciaRetorno(banco, x.codigoOcorrencia);
    x.dtOcorrencia = l.data("a data da ocorrência", 111, 116);
    x.numeroDocumento = l.campo(117, 126).trimmed();
    x.dtVencimento = l.data("o vencimento", 147, 152);
    x.valorDocumento = l.valor("o valor do título", 153, 165);
    x.valorDespesaCobranca = l.valor("a tarifa", 176, 188);
    x.valorAbatimento = l.valor("o abatimento", 228, 240);
    x.valorDesconto = l.valor("o desconto", 241, 253);
    x.valorRecebido = l.valor("o valor pago", 254, 266);
    x.valorJuros = l.valor("os juros", 267, 279);
    x.dtCredito = l.data("a data do crédito", 296, 301);
    r.append(x);
}

// CNAB 240: segment T opens a title, the segment U after it completes it.
void detalhe240(const QString& banco, const PosicoesT& p, const Registro& l, QList<TRegistroRetorno>& r)
{
    if (l.campo(8, 8) != QLatin1String("3"))
        return;
    const QString segmento = l.campo(14, 14);
    if (segmento == QLatin1String("T")) {
        TRegistroRetorno x;
        x.codigoOcorrencia = l.campo(16, 17);
        x.ocorrencia = descricaoOcorrenciaRetorno(banco, x.codigoOcorrencia);
        x.nossoNumero = l.numero("o nosso número", p.nossoNumero[0], p.nossoNumero[1]);
        x.numeroDocumento = l.campo(p.documento[0], p.documento[1]).trimmed();
        x.dtVencimento = l.data("o vencimento", 74, 81);
        x.valorDocumento = l.valor("o valor do título", 82, 96);
        x.valorDespesaCobranca = l.valor("a tarifa", 199, 213);
        r.append(x);
    } else if (segmento == QLatin1String("U") && !r.isEmpty()) {
        TRegistroRetorno& x = r.last();
        x.valorJuros = l.valor("os juros", 18, 32);
        x.valorDesconto = l.valor("o desconto", 33, 47);
        x.valorAbatimento = l.valor("o abatimento", 48, 62);
        x.valorRecebido = l.valor("o valor pago", 78, 92);
        x.dtOcorrencia = l.data("a data da ocorrência", 138, 145);
        x.dtCredito = l.data("a data do crédito", 146, 153);
    }
}

bool cabecalhoValido(const QString& banco, bool c400, const QByteArray& l)
{
    if (c400)
        return campo(l, 1, 9) == QLatin1String("02RETORNO") && campo(l, 77, 79) == banco;
    return campo(l, 1, 3) == banco && campo(l, 8, 8) == QLatin1String("0") && campo(l, 143, 143) == QLatin1String("2");
}

} // namespace

QString descricaoOcorrenciaRetorno(const QString& numeroBanco, const QString& codigo)
{
    const QString b = numeroBanco.trimmed();
    const QHash<QString, QString>& tabela = b == QLatin1String("341")   ? ocorrenciasItau()
                                            : b == QLatin1String("237") ? ocorrenciasBradesco()
                                                                        : ocorrenciasFebraban();
    const QString texto = tabela.value(codigo, QStringLiteral("Outras Ocorrências"));
    return codigo + QLatin1Char('-') + texto;
}

QList<TRegistroRetorno> leRetorno(const TComponenteBoleto& componente, QIODevice& arquivo)
{
    const QString b = componente.banco.numeroBanco().trimmed();
    const bool c400 = componente.layoutRemessa == TLayoutRemessa::c400;
    const int largura = c400 ? 400 : 240;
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
    while (!arquivo.atEnd()) {
        // A line is read up to a little past the layout's width: a longer one is refused whole.
        QByteArray l = arquivo.readLine(largura + 8);
        ++numero;
        lidos += l.size();
        if (lidos > TamanhoMaximoRetorno)
            throw zv::Erro(QStringLiteral("O arquivo de retorno passa de %1 MB. Nenhum título foi carregado.")
                               .arg(TamanhoMaximoRetorno / (1024 * 1024)));
        const bool completa = l.endsWith('\n') || arquivo.atEnd();
        while (l.endsWith('\n') || l.endsWith('\r') || l.endsWith('\x1a'))
            l.chop(1);
        if (!completa || l.size() > largura)
            falhaLinha(numero, QStringLiteral("a linha tem mais de %1 posições, o tamanho do leiaute do banco %2")
                                   .arg(largura)
                                   .arg(b));
        if (l.trimmed().isEmpty())
            continue;
        // Trailing blanks are often trimmed by mail and editors: the line is read as padded.
        l = l.leftJustified(largura, ' ');
        if (!cabecalho) {
            if (!cabecalhoValido(b, c400, l))
                throw zv::Erro(nomeArquivoInvalido(b));
            cabecalho = true;
            continue;
        }
        const qsizetype antes = r.size();
        const Registro registro(l, numero);
        if (c400)
            detalhe400(b, registro, r);
        else
            detalhe240(b, posicoes, registro, r);
        detalhes += int(r.size() - antes);
    }
    if (!cabecalho)
        throw zv::Erro(nomeArquivoInvalido(b));
    if (detalhes == 0)
        throw zv::Erro(QStringLiteral("O arquivo de retorno do banco %1 não tem nenhum registro de título (%2). "
                                      "Nenhum título foi carregado.")
                           .arg(b, c400 ? QStringLiteral("registro de detalhe \"1\"")
                                        : QStringLiteral("segmento T")));
    return r;
}

QList<TRegistroRetorno> leRetorno(const TComponenteBoleto& componente, const QByteArray& conteudo)
{
    QBuffer buffer;
    buffer.setData(conteudo);
    buffer.open(QIODevice::ReadOnly);
    return leRetorno(componente, buffer);
}

} // namespace zv::boletos
