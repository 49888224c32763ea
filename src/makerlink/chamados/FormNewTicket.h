#pragma once
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

#include "platform/ui/FiltroTeclado.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zv::chamados {
struct TCreateTicket;
}

// "Ticket": a new help-desk ticket. The fields are checked in order; on a ticket the service
// accepts, the event log gets "Abertura de ticket", the dialog closes and the list is read again.
// A refused ticket or a failed transfer leaves the dialog open with what was typed.
class TFormNewTicket : public QDialog {
    Q_OBJECT
public:
    // `atualizaLista`: reads the ticket list again after a ticket is taken (a failure throws).
    explicit TFormNewTicket(QWidget* parent = nullptr, std::function<void()> atualizaLista = {});

    void BtnSendTicketClick();
    // Asks for a PNG or JPEG file and attaches it.
    void BtnLoadImageClick();
    // Attaches a picture file: its path in the picture line, its bytes as a data URI (PNG by the
    // extension in any case, JPEG otherwise). False when the file cannot be read.
    bool CarregaImagem(const QString& caminho);
    void BtnRemoveImageClick();
    // The ticket the fields make; empty `erro` when every check passes, else the first warning.
    zv::chamados::TCreateTicket ticket(QString* erro) const;

    // Standard Base64 of the bytes, no line breaks.
    static QString Base64Encode(const QByteArray& dados);

    QString GImageBase64;
    QComboBox* InputRequestType;
    QLineEdit* InputEmail;
    QLineEdit* InputPhone;
    QLineEdit* InputName;
    QLineEdit* InputSubject;
    QLineEdit* InputImage;
    QPushButton* BtnLoadImage;
    QPushButton* BtnRemoveImage;
    QPlainTextEdit* InputMessage;
    QPushButton* BtnSendTicket;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void InputImageChange();
    std::function<void()> m_atualizaLista;
    // Enter starts a new line in the message: the Enter-as-Tab hook is off while it has the focus.
    std::optional<zv::SemEnterParaTab> m_enterNaMensagem;
};
