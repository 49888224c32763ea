#pragma once
#include <QDate>
#include <QDateEdit>

// A date picker that may hold no date: empty it shows the blank mask "  /  /    " and reads as a
// null date. Delete or Backspace over the whole selected text empties it; typing a date fills it.
class TDataOpcional : public QDateEdit {
    Q_OBJECT
public:
    explicit TDataOpcional(const QString& nome, QWidget* parent = nullptr);

    // The date shown; null when empty.
    QDate data() const;
    // Shows the date; a null or invalid date empties the picker.
    void defineData(const QDate& data);
    bool vazia() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    static QDate marcaVazia();
};
