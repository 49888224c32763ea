#include "slips/motor/RetornoCnab.h"

#include "platform/core/Erro.h"
#include "slips/motor/CampoCnab.h"

#include <QHash>

namespace zv::boletos {

namespace {

using cnab::campo;
using cnab::dataCampo;
using cnab::valorCampo;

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

QList<QByteArray> linhas(const QByteArray& conteudo)
{
    QList<QByteArray> r;
    for (QByteArray l : conteudo.split('\n')) {
        while (l.endsWith('\r'))
            l.chop(1);
        if (!l.trimmed().isEmpty())
            r.append(l);
    }
    return r;
}

QString nomeArquivoInvalido(const QString& banco)
{
    return QStringLiteral("O arquivo não é um retorno de cobrança do banco %1!").arg(banco);
}

// CNAB 400 of 237 and 341: the detail fields sit at the same positions but for the slip number.
QList<TRegistroRetorno> retorno400(const QString& banco, const QList<QByteArray>& ls)
{
    if (ls.isEmpty() || campo(ls.first(), 1, 9) != QLatin1String("02RETORNO") || campo(ls.first(), 77, 79) != banco)
        throw zv::Erro(nomeArquivoInvalido(banco));
    QList<TRegistroRetorno> r;
    for (const QByteArray& l : ls) {
        if (l.size() < 400 || l.at(0) != '1')
            continue;
        TRegistroRetorno x;
        x.nossoNumero = banco == QLatin1String("341") ? campo(l, 63, 70).trimmed() : campo(l, 71, 81).trimmed();
        x.codigoOcorrencia = campo(l, 109, 110);
        x.ocorrencia = descricaoOcorrenciaRetorno(banco, x.codigoOcorrencia);
        x.dtOcorrencia = dataCampo(l, 111, 116);
        x.numeroDocumento = campo(l, 117, 126).trimmed();
        x.dtVencimento = dataCampo(l, 147, 152);
        x.valorDocumento = valorCampo(l, 153, 165);
        x.valorDespesaCobranca = valorCampo(l, 176, 188);
        x.valorAbatimento = valorCampo(l, 228, 240);
        x.valorDesconto = valorCampo(l, 241, 253);
        x.valorRecebido = valorCampo(l, 254, 266);
        x.valorJuros = valorCampo(l, 267, 279);
        x.dtCredito = dataCampo(l, 296, 301);
        r.append(x);
    }
    return r;
}

// CNAB 240: segment T opens a title, the segment U after it completes it.
QList<TRegistroRetorno> retorno240(const QString& banco, const QList<QByteArray>& ls)
{
    if (ls.isEmpty() || campo(ls.first(), 1, 3) != banco || campo(ls.first(), 8, 8) != QLatin1String("0")
        || campo(ls.first(), 143, 143) != QLatin1String("2"))
        throw zv::Erro(nomeArquivoInvalido(banco));
    QList<TRegistroRetorno> r;
    for (const QByteArray& l : ls) {
        if (l.size() < 240 || campo(l, 8, 8) != QLatin1String("3"))
            continue;
        const QString segmento = campo(l, 14, 14);
        if (segmento == QLatin1String("T")) {
            TRegistroRetorno x;
            x.codigoOcorrencia = campo(l, 16, 17);
            x.ocorrencia = descricaoOcorrenciaRetorno(banco, x.codigoOcorrencia);
            x.nossoNumero = campo(l, 38, 57).trimmed();
            x.numeroDocumento = campo(l, 59, 73).trimmed();
            x.dtVencimento = dataCampo(l, 74, 81);
            x.valorDocumento = valorCampo(l, 82, 96);
            x.valorDespesaCobranca = valorCampo(l, 199, 213);
            r.append(x);
        } else if (segmento == QLatin1String("U") && !r.isEmpty()) {
            TRegistroRetorno& x = r.last();
            x.valorJuros = valorCampo(l, 18, 32);
            x.valorDesconto = valorCampo(l, 33, 47);
            x.valorAbatimento = valorCampo(l, 48, 62);
            x.valorRecebido = valorCampo(l, 78, 92);
            x.dtOcorrencia = dataCampo(l, 138, 145);
            x.dtCredito = dataCampo(l, 146, 153);
        }
    }
    return r;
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

QList<TRegistroRetorno> leRetorno(const TComponenteBoleto& componente, const QByteArray& conteudo)
{
    const QString b = componente.banco.numeroBanco().trimmed();
    const QList<QByteArray> ls = linhas(conteudo);
    if (componente.layoutRemessa == TLayoutRemessa::c400)
        return retorno400(b, ls);
    return retorno240(b, ls);
}

} // namespace zv::boletos
