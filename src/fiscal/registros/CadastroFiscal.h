#pragma once
#include "frame/forms/MdCadastro.h"
#include "platform/core/Currency.h"

#include <QStringList>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

// The base of the tax registry screens: the print page and its button hidden, builders of the
// data page's fields, field exits, number fields with the decimal comma and list columns hidden
// after every listing.
class TFrmCdFiscal : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmCdFiscal(QWidget* parent = nullptr);

    // The size the pages need once their fonts and styles apply (the radio groups and wrapped
    // captions grow then): the window opens without scroll bars.
    QSize sizeHint() const override;

protected:
    // An edit placed directly on the data page (so the required-field check sees it).
    QLineEdit* campoDados(const char* nome, int tamanho, const QString& dica = {});
    QLabel* rotuloDados(const char* nome, const QString& texto, QWidget* campo);
    // A number field: the keys of SoNumeroKeyPress, at most `tamanho` characters.
    QLineEdit* campoNumero(const char* nome, int tamanho, const QString& dica = {});
    static int largura(const QWidget* w, int caracteres);
    // Hides the list columns of these names after every listing.
    void escondeColunas(const QStringList& colunas);
    // Runs `acao` whenever the focus leaves the field for another field of the screen.
    void aoSair(QWidget* campo, std::function<void()> acao);
    // The field's number; an empty field reads as zero when `vazioZero`. A text that is not a
    // number is refused: the user is told, the field keeps its text and takes the focus.
    std::optional<zv::Currency> numeroDoCampo(QLineEdit* campo, bool vazioZero = true);
    // Whether the save or delete failed because the connection was lost (the user was told).
    static bool conexaoPerdida();

    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    QStringList m_ocultas;
    QList<std::pair<QWidget*, std::function<void()>>> m_saidas;
};
