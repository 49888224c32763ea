#pragma once
#include <QPointer>
#include <QWidget>

class QPushButton;

// The notice that a new update exists: a small borderless window, always on top, at the bottom
// right of the screen's work area. "   Atualizar" calls the search facade's launcher; "Mais tarde"
// closes it. One at a time: while it is open the hourly check does nothing.
class TFormPopUpAtualizacao : public QWidget {
    Q_OBJECT
public:
    explicit TFormPopUpAtualizacao(QWidget* parent = nullptr);
    ~TFormPopUpAtualizacao() override;

    // The open notice (null when none).
    static TFormPopUpAtualizacao* aberta();
    // Opens the notice unless one is open.
    static void mostra();

    void BtnAtualizarClick();
    void BtnFecharClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QPushButton* m_btnAtualizar;
    QPushButton* m_btnFechar;
};
