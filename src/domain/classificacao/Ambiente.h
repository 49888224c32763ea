#pragma once
#include <QString>

// An environment (a code and its description).
class TAmbiente {
public:
    int codigo() const { return m_codigo; }
    void setcodigo(int v) { m_codigo = v; }
    const QString& descricao() const { return m_descricao; }
    void setdescricao(const QString& v) { m_descricao = v; }

private:
    int m_codigo = 0;
    QString m_descricao;
};
