/*
 * Turns the texts of a service call into an HTML message and sends it through a replaceable
 * sender. The message is built from its arguments alone, so it can be prepared on one thread and
 * sent on another. Sending reports failure through its result rather than by an exception, with
 * the password masked in the reason.
 */
#include "makerlink/chamadostecnicos/email/MensagemChamado.h"

#include "platform/core/Erro.h"

#include <QRegularExpression>

namespace zv::chamadostecnicos {

zv::email::Mensagem mensagemChamado(const CamposEmailChamado& c, const QString& nmEmpresa, const QString& remetente,
                                    const QString& dsEmail)
{
    zv::email::Mensagem m;
    m.remetenteNome = nmEmpresa;
    m.remetenteEndereco = remetente;
    m.destinatarioNome = nmEmpresa;
    m.destinatarioEndereco = dsEmail;
    // Commas, semicolons and blanks all separate, in runs too: "x, y;z" gives three copies. Empty
    // parts are skipped, so an empty field gives none.
    static const QRegularExpression separador(QStringLiteral("[,;\\s]+"));
    m.copias = c.emailCliente.split(separador, Qt::SkipEmptyParts);
    switch (c.modo) {
    case ModoEmailChamado::Novo:
        m.assunto = QStringLiteral("Inclusão de Chamado Técnico");
        break;
    case ModoEmailChamado::Alterar:
        m.assunto = QStringLiteral("Alteração de Chamado Técnico");
        break;
    case ModoEmailChamado::Baixa:
        m.assunto = QStringLiteral("Baixa de Chamado Técnico");
        break;
    }
    QStringList linhas;
    linhas << (c.modo == ModoEmailChamado::Novo      ? QStringLiteral("Inclusao de Chamado Tecnico")
               : c.modo == ModoEmailChamado::Alterar ? QStringLiteral("Alteracao de Chamado Tecnico")
                                                     : QStringLiteral("Baixa de Chamado Tecnico"));
    linhas << QStringLiteral("<br><Br>");
    // The labels carry their own markup and are not escaped; only the values are. The pointers
    // refer into c, and the order here is the order of the message.
    const std::pair<const char*, const QString*> campos[] = {
        {"Nr do Chamado:", &c.nrChamado},
        {"<br>Data: ", &c.data},
        {"<br>Hora: ", &c.hora},
        {"<br><br><hr> Tecnico: ", &c.tecnico},
        {"<br>Tipo:", &c.tipo},
        {"<br>Status:", &c.status},
        {"<br><br><hr>Cliente: ", &c.cliente},
        {"<br>Endereco: ", &c.endereco},
        {"<br>Cidade: ", &c.cidade},
        {"<br>UF: ", &c.estado},
        {"<br>Cep: ", &c.cep},
        {"<br>Bairro: ", &c.bairro},
        {"<br>Complemento: ", &c.complemento},
        {"<br>Telefone: ", &c.telefone},
        {"<br>CNPJ: ", &c.cnpj},
        {"<br><br><hr>Solicitante: ", &c.solicitante},
        {"<br>TipoContrato: ", &c.tipoContrato},
        {"<br><br><hr>Servico Solicitado: ", &c.servicoSolicitado},
        {"<br>Nr Contrato: ", &c.nrContrato},
        {"<br>Data Inicial: ", &c.dtInicial},
        {"<br>Data Final: ", &c.dtFinal},
        {"<br>Equipamento: ", &c.equipamento},
        {"<br><br><hr>Solucao: ", &c.solucao},
        {"<br><br>Data de Chegada: ", &c.dtChegada},
        {"<br>Hora de Chegada: ", &c.horaChegada},
        {"<br>Data de Saida: ", &c.dataSaida},
        {"<br>Hora de Saida: ", &c.horaSaida},
    };
    // A value typed on several lines (the memos) keeps its lines in the message.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    // Escaping comes before the line breaks are replaced; the other way round the inserted break
    // tags would be escaped and show as text. The pattern tries CR LF first, so such a pair gives
    // one break, not two.
    for (const auto& [rotulo, valor] : campos)
        linhas << QString::fromLatin1(rotulo) + valor->toHtmlEscaped().replace(quebra, QStringLiteral("<br>"));
    m.html = linhas.join(QStringLiteral("\r\n"));
    return m;
}

ResultadoEmailChamado enviaMensagemChamado(const zv::email::ContaSmtp& conta, const zv::email::Mensagem& m)
{
    ResultadoEmailChamado r;
    try {
        enviadorEmailChamado()(conta, m);
        r.enviado = true;
        r.mensagem = QStringLiteral("Email Enviado com Sucesso!");
    } catch (const std::exception& e) {
        // Caught here because the call runs as the body of a worker thread, where an escaping
        // exception would end the program.
        QString motivo = zv::mensagemDe(e);
        // Replacing an empty text would insert the asterisks around every character of the reason.
        if (!conta.senha.isEmpty())
            motivo.replace(conta.senha, QStringLiteral("***"));
        r.mensagem = QStringLiteral("Erro ao enviar Email.\nMotivo: ") + motivo;
    }
    return r;
}

std::function<void(const zv::email::ContaSmtp&, const zv::email::Mensagem&)>& enviadorEmailChamado()
{
    // Returned by reference, so assigning to the result replaces the sender for later sends.
    // Nothing locks it.
    static std::function<void(const zv::email::ContaSmtp&, const zv::email::Mensagem&)> f = zv::email::envia;
    return f;
}

} // namespace zv::chamadostecnicos
