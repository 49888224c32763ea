#pragma once
#include "platform/mail/Email.h"

#include <QString>
#include <functional>

// The e-mail of a service call: what the register fills in after a save and the HTML message
// built from it (widget-free; runs on any thread).
namespace zv::chamadostecnicos {

// Which save the message tells about: chooses the first line and the subject.
enum class ModoEmailChamado { Novo, Alterar, Baixa };

// The call as the register shows it, every value as text; the body prints them in this order.
struct CamposEmailChamado {
    QString nrChamado;
    QString data;           // call date, dd/MM/yyyy
    QString hora;           // appointment time
    QString tecnico;
    QString tipo;           // "Corretiva", "Preventiva", "Remoto"
    QString status;         // "Aberto", "Fechado", "Cancelado"
    QString cliente;
    QString endereco;
    QString cidade;
    QString estado;
    QString cep;
    QString bairro;
    QString complemento;
    QString telefone;
    QString cnpj;           // the "CNPJ/RG" box
    QString solicitante;
    QString tipoContrato;   // the customer's type name
    QString servicoSolicitado;
    QString nrContrato;
    QString dtInicial;      // contract start
    QString dtFinal;        // contract end
    QString equipamento;
    QString solucao;
    QString dtChegada;
    QString horaChegada;
    QString dataSaida;
    QString horaSaida;
    ModoEmailChamado modo = ModoEmailChamado::Novo;
    QString emailCliente;   // copy recipient(s); "," or ";" between several
};

// The HTML message: first line and subject by the mode, one line per field with its value
// HTML-escaped (typed text never becomes markup); from `nmEmpresa` at `remetente`, to the store's
// own address `dsEmail`, the customer's address(es) in copy when given.
zv::email::Mensagem mensagemChamado(const CamposEmailChamado& c, const QString& nmEmpresa, const QString& remetente,
                                    const QString& dsEmail);

// The outcome of one send, worded for the user.
struct ResultadoEmailChamado {
    bool enviado = false;
    QString mensagem; // "Email Enviado com Sucesso!" or "Erro ao enviar Email.\nMotivo: …"
};
// Sends (any thread) through `enviadorEmailChamado()`; the reason of a failure never holds the
// password.
ResultadoEmailChamado enviaMensagemChamado(const zv::email::ContaSmtp& conta, const zv::email::Mensagem& m);
// The SMTP sender: zv::email::envia unless a test hands another (set it before any send starts).
std::function<void(const zv::email::ContaSmtp&, const zv::email::Mensagem&)>& enviadorEmailChamado();

} // namespace zv::chamadostecnicos
