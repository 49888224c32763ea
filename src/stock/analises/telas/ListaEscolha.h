#pragma once
#include "frame/store/RegistrosLoja.h"

#include <QComboBox>
#include <QList>

// A pick list of the analysis screens: items "name | code" and a last item "<<TODOS>>" (no filter),
// chosen when filled. Typing turns to upper case and the list drops down with the matches; leaving
// it with a text that holds no whole-number code turns the text into "<<TODOS>>".
class TListaEscolha : public QComboBox {
    Q_OBJECT
public:
    TListaEscolha(QWidget* pai, const char* nome, const QString& dica = {});
    static const QString Todos;

    void preenche(const QList<TCodigoNome>& itens);
    // The code after "|" (-1 for "<<TODOS>>" or a text without one) and the name before it.
    int codigo() const;
    QString nome() const;
    // Turns a text without a code into "<<TODOS>>".
    void normaliza();

Q_SIGNALS:
    // Leaving the list (after normaliza()).
    void saiu();

protected:
    void focusOutEvent(QFocusEvent* e) override;
};
